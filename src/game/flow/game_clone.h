// A copy of a running game for a side calculation: the win chances, the window's estimates and the
// simulator's policy play on such copies, and the game itself is left as it was.
#pragma once

#include <memory>

#include "engine/game.h"

namespace mochuan {

/// A copy of `game` that plays with draws from `rng`: its state and clock, and its settings with file
/// writes off and the wall clock stopped at the moment of the copy, so that the copy shares nothing with
/// the game and may play on another thread. Its battle log is empty and mute (no rule reads it), and it
/// has no win-chance hook: a copy never estimates on copies of its own, nor holds an automatic challenge
/// back.
std::unique_ptr<Game> CloneGame(const Game& game, std::unique_ptr<Random> rng);

/// Sets `copy`, made by `CloneGame`, back to `game` as it is now, with draws from `rng`: a calculation of
/// many tries reuses one copy's buffers.
void ResetClone(Game& copy, const Game& game, std::unique_ptr<Random> rng);

}  // namespace mochuan
