// 使用 (强化 for equipment) of the item menu: consumes the selected item, or moves its stack into one of the
// working slots: the enhancement slot, the lucky-stone slot, the idle-potion slots, the crafting inputs.
#pragma once

#include "core/game_state.h"

namespace mochuan {

/// Uses the item in the backpack slot the menu was opened on, then closes the menu.
void UseSelectedItem(GameState& s);

/// Whether using `item` moves it into a slot of the enhancement or crafting pages (equipment, lucky stones,
/// plants, ores and animals) rather than using it up or into an idle-potion slot.
bool UseNeedsWorkbench(const ItemRecord& item);

}  // namespace mochuan
