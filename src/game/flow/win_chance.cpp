#include "flow/win_chance.h"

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
    copy->state.battle_log.set_kept(false);
    return copy;
}

// The ticket the challenge spends, where the copy has none: in the first empty slot, else in the last one.
void GiveTicket(GameState& s, ItemId ticket) {
    if (FindTicket(s, ticket)) return;
    const int slot = FindEmptySlot(s).value_or(s.beibao_last);
    s.beibao[static_cast<size_t>(slot)] = BuildItemRecord(ticket);
    s.beibao_count[static_cast<size_t>(slot)] = 1;
}

// Plays one challenge on `copy` and gives the wins: 0 or 1 boss, or the dungeon waves won.
int PlayOneChallenge(Game& copy, Challenge kind, int map) {
    GameState& s = copy.state;
    const bool boss = kind == Challenge::Boss;
    const TimerId battle = boss ? TimerId::Tim_zhandou_Boss : TimerId::Tim_zhandou_fuben;
    // Out of any special fight first: the estimate is of a fresh challenge on `map`.
    copy.clock.stop(TimerId::Tim_zhandou_Boss);
    copy.clock.stop(TimerId::Tim_zhandou_fuben);
    s.fuben_boshu = 0;
    SelectMap(copy, map);
    GiveTicket(s, boss ? kBossTicket : kDungeonTicket);
    (boss ? s.boss_ready : s.fuben_ready) = true;
    const FightTally before = s.tally;
    if (!(boss ? ChallengeBoss(copy) : EnterDungeon(copy))) return 0;
    for (int64_t played = 0; copy.clock.enabled(battle) && played < kLongestFightMs; played += kStepMs) {
        copy.advance(kStepMs);
    }
    if (copy.clock.enabled(battle)) return 0;
    return static_cast<int>(boss ? s.tally.boss_victories - before.boss_victories
                                 : s.tally.dungeon_victories - before.dungeon_victories);
}

}  // namespace

WinChance EstimateWinChance(const Game& game, Challenge kind, int map, int fights, uint64_t seed) {
    WinChance out;
    if (map < 0 || map >= kMapCount || fights <= 0) return out;
    if (map > 0 && !game.state.ditu_jiesuo[static_cast<size_t>(map)]) return out;
    // One copy, set back to the game before each fight: its buffers are reused, not made anew.
    auto copy = FightingCopy(game, seed);
    for (int k = 0; k < fights; ++k) {
        if (k > 0) {
            copy->state = game.state;
            copy->clock = game.clock;
            copy->state.battle_log.set_kept(false);
            copy->set_rng(std::make_unique<SeededRandom>(seed + static_cast<uint64_t>(k)));
        }
        out.won += PlayOneChallenge(*copy, kind, map);
        ++out.fights;
    }
    const int most = kind == Challenge::Boss ? out.fights : out.fights * kDungeonWaves;
    out.chance = most > 0 ? static_cast<double>(out.won) / most : 0.0;
    return out;
}

}  // namespace mochuan
