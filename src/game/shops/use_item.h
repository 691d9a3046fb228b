// 使用 (强化 for equipment) of the item menu: consumes the selected item, or moves its stack into one of the
// working slots: the enhancement slot, the lucky-stone slot, the idle-potion slots, the crafting inputs.
#pragma once

#include "core/game_state.h"

namespace mochuan {

/// Uses the item in the backpack slot the menu was opened on, then closes the menu.
void UseSelectedItem(GameState& s);

}  // namespace mochuan
