// The floors of the one-second tick: gold, ingots, level and experience never stay below 1 for long.
#pragma once

#include "core/game_state.h"

namespace mochuan {

/// The value that gold, ingots, level and experience are raised to when they fall below 1.
inline constexpr float kFloorValue = 0.00000102f;

/// Raises each of gold, ingots, level and experience that is below 1 to `kFloorValue`.
void ApplyFloors(GameState& s);

}  // namespace mochuan
