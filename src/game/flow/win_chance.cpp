#include "flow/win_chance.h"

#include <bit>
#include <memory>

#include "core/item_catalogue.h"
#include "flow/timers.h"
#include "idle/entry_actions.h"
#include "inventory/backpack.h"
#include "world/maps.h"

namespace mochuan {
namespace {

constexpr int kDungeonWaves = 20;
// A fight that neither side can end (both heal faster than they are hurt) is counted as lost.
constexpr int64_t kLongestFightMs = 6 * 3600 * 1000;
constexpr int64_t kStepMs = 10 * 1000;

// A copy of the game that fights with draws of its own and writes nothing to disk.
std::unique_ptr<Game> FightingCopy(const Game& game, uint64_t seed) {
    GameSettings settings = game.settings;
    settings.write_files = false;
    auto copy = MakeGame(std::make_unique<SeededRandom>(seed), settings);
    copy->state = game.state;
    copy->clock = game.clock;
    copy->state.screen.battle_log.set_kept(false);
    copy->win_chance = nullptr;  // a copy never estimates on copies of its own
    return copy;
}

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
    auto copy = FightingCopy(game, seed);
    for (int k = 0; k < fights; ++k) {
        if (k > 0) {
            copy->state = game.state;
            copy->clock = game.clock;
            copy->state.screen.battle_log.set_kept(false);
            copy->set_rng(std::make_unique<SeededRandom>(seed + static_cast<uint64_t>(k)));
        }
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

uint64_t FightKey(const GameState& s) {
    uint64_t h = Mix(0, static_cast<uint64_t>(s.character.dengji));
    for (float v : {s.character.zhaojia, s.character.neili, s.character.tizhi, s.character.minjie})
        h = Mix(h, static_cast<uint64_t>(v));
    for (const ItemRecord& worn : s.inventory.zhuangbei) {
        h = Mix(Mix(h, worn.mingzi), worn.pinzhi);
        h = Mix(Mix(h, worn.dengji), static_cast<uint64_t>(worn.qianghua));
    }
    for (const SkillRecord& skill : s.skills.jineng) h = Mix(h, static_cast<uint64_t>(skill.dengji));
    for (const SkillRecord& skill : s.fight.zhandoujineng)
        h = Mix(Mix(h, skill.mingzi), static_cast<uint64_t>(skill.dengji));
    for (size_t a = 0; a < kIdlePotionSlots; ++a) {
        h = Mix(Mix(h, s.inventory.guajiyao[a].mingzi), s.inventory.guajiyao_count[a] >= 1 ? 1 : 0);
    }
    const IdleSettings& g = s.screen.guaji_shezhi;
    return Mix(
        h, (g.shengming ? 1 : 0) | (g.gongjiyao ? 2 : 0) | (g.fangyuyao ? 4 : 0) | (g.jingyanyao ? 8 : 0));
}

uint64_t WinChanceKey(const GameState& s, Challenge kind) {
    // Two pieces of one name and quality may roll other figures: the statistics they give tell them apart.
    uint64_t h = FightKey(s);
    for (float v : {s.stats.pugong, s.stats.waigong, s.stats.neigong, s.stats.mingzhong, s.stats.baoji,
                    s.stats.baoshang, s.stats.pufang, s.stats.waifang, s.stats.neifang, s.stats.shanbi,
                    s.stats.kangbao, s.stats.jianshang, s.character.shengming_max})
        h = Mix(h, std::bit_cast<uint32_t>(v));
    h = Mix(h, s.screen.guaji_shezhi.shengming_text);
    return Mix(Mix(h, static_cast<uint64_t>(kind)), s.fight.ditu_mingcheng);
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
