// The game's timers and their work, composed in one place.
#pragma once

#include <memory>

#include "engine/game.h"

namespace mochuan {

/// What every timer of the game does when it fires. A new timer is one new row in timers.cpp.
const TimerTable& GameTimers();

/// A game with the game's own timers.
std::unique_ptr<Game> MakeGame(std::unique_ptr<Random> rng, GameSettings settings = {});

}  // namespace mochuan
