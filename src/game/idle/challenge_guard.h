// The least win chance of the automatic challenges: an opt-in box of the idle settings under which 自动Boss
// and 自动副本 pass over a fight the character would likely lose, instead of spending a ticket and the fee.
#pragma once

#include <string_view>

#include "core/game_state.h"
#include "engine/game.h"

namespace mochuan {

/// A win chance as the whole percent the window and the battle log show.
int ChancePercent(double chance);

/// The box "胜率低于 __% 时不自动挑战" clicked: the floor on or off.
void ToggleWinChanceFloor(GameState& s);

/// The percent box beside it: a whole number of 1 to 99; anything else leaves the floor as it was.
void TypeWinChanceFloor(GameState& s, std::string_view text);

/// Whether the automatic challenge `kind`, about to start, passes over its fight: only while the box is
/// ticked and the game's estimate (`Game::win_chance`) is below the floor. The first pass at a given chance
/// is told in the battle log. Nothing of the game's own draws is taken.
bool HeldBackByWinChance(Game& game, Challenge kind);

}  // namespace mochuan
