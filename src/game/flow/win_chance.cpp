#include "flow/win_chance.h"

#include <bit>
#include <memory>

#include "core/item_catalogue.h"
#include "core/part_fields.h"
#include "flow/game_clone.h"
#include "idle/entry_actions.h"
#include "inventory/backpack.h"
#include "world/maps.h"

namespace mochuan {
namespace {

constexpr int kDungeonWaves = 20;
// A fight that neither side can end (both heal faster than they are hurt) is counted as lost.
constexpr int64_t kLongestFightMs = 6 * 3600 * 1000;
constexpr int64_t kStepMs = 10 * 1000;

// The ticket the challenge spends, where the copy has none: in the first empty slot, else in the last one.
void GiveTicket(GameState& s, ItemId ticket) {
    if (FindItem(s.inventory, ticket)) return;
    const int slot = FindEmptySlot(s.inventory).value_or(s.inventory.beibao_last);
    s.inventory.beibao[static_cast<size_t>(slot)] = BuildItemRecord(ticket);
    s.inventory.beibao_count[static_cast<size_t>(slot)] = 1;
}

// Plays one challenge on `copy` and gives the wins: 0 or 1 boss, or the dungeon waves won.
int PlayOneChallenge(Game& copy, Challenge kind, int map) {
    GameState& s = copy.state;
    const bool boss = kind == Challenge::Boss;
    const TimerId battle = boss ? TimerId::Tim_zhandou_Boss : TimerId::Tim_zhandou_fuben;
    // Out of any special fight first: the estimate is of a fresh challenge on `map`.
    copy.clock.stop(TimerId::Tim_zhandou_Boss);
    copy.clock.stop(TimerId::Tim_zhandou_fuben);
    s.fight.fuben_boshu = 0;
    SelectMap(copy, map);
    GiveTicket(s, boss ? kBossTicket : kDungeonTicket);
    (boss ? s.fight.boss_ready : s.fight.fuben_ready) = true;
    const FightTally before = s.session.tally;
    if (!(boss ? ChallengeBoss(copy) : EnterDungeon(copy))) return 0;
    for (int64_t played = 0; copy.clock.enabled(battle) && played < kLongestFightMs; played += kStepMs) {
        copy.advance(kStepMs);
    }
    if (copy.clock.enabled(battle)) return 0;
    return static_cast<int>(boss ? s.session.tally.boss_victories - before.boss_victories
                                 : s.session.tally.dungeon_victories - before.dungeon_victories);
}

}  // namespace

WinChance EstimateWinChance(const Game& game, Challenge kind, int map, int fights, uint64_t seed) {
    WinChance out;
    if (map < 0 || map >= kMapCount || fights <= 0) return out;
    if (!MapOpen(game.state.world, map)) return out;
    // One copy, set back to the game before each fight: its buffers are reused, not made anew.
    auto copy = CloneGame(game, std::make_unique<SeededRandom>(seed));
    for (int k = 0; k < fights; ++k) {
        if (k > 0) ResetClone(*copy, game, std::make_unique<SeededRandom>(seed + static_cast<uint64_t>(k)));
        out.won += PlayOneChallenge(*copy, kind, map);
        ++out.fights;
    }
    const int most = kind == Challenge::Boss ? out.fights : out.fights * kDungeonWaves;
    out.chance = most > 0 ? static_cast<double>(out.won) / most : 0.0;
    return out;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

uint64_t Mix(uint64_t h, std::string_view text) {
    for (const char c : text) h = Mix(h, static_cast<uint8_t>(c));
    return Mix(h, text.size());
}

namespace {

uint64_t MixValue(uint64_t h, const std::string& v) {
    return Mix(h, std::string_view(v));
}
uint64_t MixValue(uint64_t h, float v) {
    return Mix(h, std::bit_cast<uint32_t>(v));
}
template <class T>
uint64_t MixValue(uint64_t h, T v) {
    return Mix(h, static_cast<uint64_t>(v));
}

// Every field of a record, from its table: a field added to the record is in the key without a word here.
template <class R, size_t N>
uint64_t MixRecord(uint64_t h, const R& record, const std::array<RecordField<R>, N>& fields) {
    for (const RecordField<R>& f : fields) VisitField(f, record, [&](const auto& v) { h = MixValue(h, v); });
    return h;
}

}  // namespace

uint64_t FightKey(const GameState& s) {
    const Character& c = s.character;
    // The path decides what a level-up inside a dungeon run adds; the primaries are what it adds to.
    uint64_t h = MixValue(MixValue(MixValue(0, c.gongfa), c.dengji), c.shengming_max);
    for (float v : {c.zhaojia, c.neili, c.tizhi, c.minjie}) h = MixValue(h, v);
    h = MixRecord(h, s.stats, kDerivedStatFields);
    // A level-up works the statistics out again from every field of the worn pieces.
    for (const ItemRecord& worn : s.inventory.zhuangbei) h = MixRecord(h, worn, kItemFields);
    for (const SkillRecord& skill : s.skills.jineng) h = MixRecord(h, skill, kSkillFields);
    for (const SkillRecord& skill : s.fight.zhandoujineng) h = MixRecord(h, skill, kSkillFields);
    // Each potion drunk lifts one blow or one wave: the count, not only whether there is one.
    for (size_t a = 0; a < kIdlePotionSlots; ++a) {
        h = MixValue(MixRecord(h, s.inventory.guajiyao[a], kItemFields), s.inventory.guajiyao_count[a]);
    }
    const IdleSettings& g = s.screen.guaji_shezhi;
    h = Mix(h,
            (g.shengming ? 1 : 0) | (g.gongjiyao ? 2 : 0) | (g.fangyuyao ? 4 : 0) | (g.jingyanyao ? 8 : 0));
    return MixValue(h, g.shengming_text);
}

uint64_t WinChanceKey(const GameState& s, Challenge kind) {
    const std::optional<int> map = MapIndex(s.fight.ditu_mingcheng);
    const bool open = map && (*map == 0 || s.world.ditu_jiesuo[static_cast<size_t>(*map)]);
    const uint64_t h = MixValue(Mix(FightKey(s), s.fight.ditu_mingcheng), open);
    return Mix(h, static_cast<uint64_t>(kind));
}

WinChance CurrentWinChance(const Game& game, Challenge kind) {
    const std::optional<int> map = MapIndex(game.state.fight.ditu_mingcheng);
    if (!map) return {};
    const bool boss = kind == Challenge::Boss;
    return EstimateWinChance(game, kind, *map, boss ? kBossEstimateFights : kDungeonEstimateRuns,
                             WinChanceKey(game.state, kind));
}

std::optional<double> WinChanceMemo::Ask(const Game& game, Challenge kind) {
    if (!MapIndex(game.state.fight.ditu_mingcheng)) return std::nullopt;
    Kept& k = kept_[kind == Challenge::Boss ? 0 : 1];
    const uint64_t key = WinChanceKey(game.state, kind);
    if (!k.known || k.key != key) {
        k = Kept{true, key, CurrentWinChance(game, kind).chance};
        ++estimates_;
    }
    return k.chance;
}

void InstallWinChanceHook(Game& game) {
    game.win_chance = [memo = std::make_shared<WinChanceMemo>()](const Game& g, Challenge kind) {
        return memo->Ask(g, kind);
    };
}

}  // namespace mochuan
