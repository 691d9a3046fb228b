// How likely the character is to win a boss challenge or a dungeon run now, from fights played on copies of
// the game: the estimate a player wants before spending a ticket, and what the campaign policy decides by.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/game.h"

namespace mochuan {

/// What the fights on copies gave.
struct WinChance {
    int fights = 0;  // challenges played on copies
    int won = 0;     // boss fights won, or dungeon waves won
    /// Bosses: the share of fights won. Dungeons: the share of the run's 20 waves won, since a lost wave
    /// only ends that wave and the run goes on.
    double chance = 0;
};

/// Plays `fights` challenges of `kind` on map `map` (0..13), each on a fresh copy of `game` whose draws come
/// from `seed`, `seed` + 1, …, and counts the wins. Each copy is given a ticket and a ready entry button, so
/// the answer is the one of a challenge made now with the worn pieces, skills, potions and idle settings.
/// The game itself is left untouched; a map not open yet gives chance 0 without a fight.
WinChance EstimateWinChance(const Game& game, Challenge kind, int map, int fights, uint64_t seed);

/// Fights on copies for the estimate the window shows and the automatic challenges ask: boss fights, or
/// dungeon runs of 20 waves each.
inline constexpr int kBossEstimateFights = 16;
inline constexpr int kDungeonEstimateRuns = 4;

/// `h` mixed with `v`, for the seeds of the copies and the keys of what was estimated.
uint64_t Mix(uint64_t h, uint64_t v);
uint64_t Mix(uint64_t h, std::string_view text);

/// The fingerprint of everything the fights of a challenge read of the character: path, level, primaries,
/// statistics and HP, every field of the worn pieces and of the skills and combat slots, the idle potions
/// with their counts, and the idle settings that drink them. Not what a fight resets (HP now) or only
/// pays (experience, gold), which change at every victory.
uint64_t FightKey(const GameState& s);

/// The fingerprint of what a challenge of `kind` on the current map depends on: `FightKey`, the map and
/// whether it is open, and the challenge. The estimate is made again whenever it changes.
uint64_t WinChanceKey(const GameState& s, Challenge kind);

/// The estimate of a challenge of `kind` on the current map, as the window shows it and the automatic
/// challenges ask it: `kBossEstimateFights` fights or `kDungeonEstimateRuns` runs with draws seeded by
/// `WinChanceKey`, so that the same character gets the same answer. No fight without a map.
WinChance CurrentWinChance(const Game& game, Challenge kind);

/// The answers of `CurrentWinChance`, kept while `WinChanceKey` stays the same: an all-day idle estimates
/// again only when the character, its potions or the map changed.
class WinChanceMemo {
  public:
    /// The chance of `kind` now; nothing without a map.
    std::optional<double> Ask(const Game& game, Challenge kind);
    /// Estimates made so far.
    [[nodiscard]] int estimates() const { return estimates_; }

  private:
    struct Kept {
        bool known = false;
        uint64_t key = 0;
        double chance = 0;
    };
    std::array<Kept, 2> kept_{};
    int estimates_ = 0;
};

/// Gives `game` its own `win_chance`: a `WinChanceMemo` of its own.
void InstallWinChanceHook(Game& game);

}  // namespace mochuan
