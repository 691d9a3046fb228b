// An item's uses: 使用 (强化 for equipment) of the item menu and a double click on its backpack slot, both
// chosen by the item's role from one table. 使用 consumes the item or moves its stack into one of the
// working slots (the enhancement slot, the lucky-stone slot, the idle-potion slots, the crafting inputs); a
// double click wears a piece, drinks one HP or stamina potion or opens one jar of gold.
#pragma once

#include "core/game_state.h"

namespace mochuan {

/// The two hands that use an item.
enum class UseHand : uint8_t { Menu, DoubleClick };

/// Uses the item in backpack slot i as `hand` does; nothing for an item whose role has no such use.
void UseBackpackItem(GameState& s, int i, UseHand hand);

/// Uses the item in the backpack slot the menu was opened on, then closes the menu.
void UseSelectedItem(GameState& s);

/// A double click on backpack slot i: the item's use (a locked slot is used as an empty one), then, for
/// anything but equipment, HP is brought back to its maximum; the menu closes.
void DoubleClickBackpackSlot(GameState& s, int i);

}  // namespace mochuan
