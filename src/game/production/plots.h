// The farm, mine and ranch plots.
#pragma once

namespace mochuan {

class Game;

/// Crops, ores and animals in progress are not saved: after a load every plot is idle and its timer
/// stopped.
void SetAllPlotsIdle(Game& game);

}  // namespace mochuan
