// The slow idle timer: selling and smelting dropped equipment by quality.
#pragma once

#include "core/game_state.h"
#include "engine/random.h"

namespace mochuan {

class Game;

/// `Tim_guaji2`: in slot order, sells the backpack's equipment of the ticked qualities 普通..天赐 for its
/// `jiage` and smelts that of the ticked qualities 完美..神话; other items stay where they are.
void IdleLootTick(Game& game);

}  // namespace mochuan
