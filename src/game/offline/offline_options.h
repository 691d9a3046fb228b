// The box "离线挂机" and the cap beside it: offline play's options as the player sets them.
#pragma once

#include <string_view>

#include "core/game_state.h"

namespace mochuan {

/// The box "离线挂机" clicked: offline play on or off.
void ToggleOfflinePlay(GameState& s);

/// The most hours one start plays, as the box beside "离线挂机" takes them: a whole number of 1 to 99
/// hours; anything else leaves the cap as it was.
void TypeOfflineCap(GameState& s, std::string_view text);

}  // namespace mochuan
