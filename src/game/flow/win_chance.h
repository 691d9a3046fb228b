// How likely the character is to win a boss challenge or a dungeon run now, from fights played on copies of
// the game: the estimate a player wants before spending a ticket, and what the campaign policy decides by.
#pragma once

#include <cstdint>

#include "engine/game.h"

namespace mochuan {

/// The two fights a ticket buys.
enum class Challenge : uint8_t { Boss, Dungeon };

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

}  // namespace mochuan
