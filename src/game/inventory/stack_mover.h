// Moving whole stacks between containers: the warehouse, the backpack, and the working slots that hand their
// stacks back. One mover keeps the 99999 limit of a slot everywhere.
#pragma once

#include <cstdint>

#include "core/game_state.h"

namespace mochuan {

/// The containers of stacks.
enum class Store : uint8_t { Backpack, Warehouse };

/// Moves a whole stack of `count` units of `item` into store `to` (the backpack's open slots only): onto the
/// first stack of the same name (below 99999) that takes it all, else filling such a stack to 99999 with the
/// rest in empty slots, else into empty slots. Equipment never merges. When a stack would fill up and the
/// rest finds no empty slot, the warehouse goes on to its next stack of the name, the backpack gives up.
/// Nothing above 99999 lands in one slot: a larger rest is split. Returns false, and moves nothing, when
/// there is no room.
bool MoveStack(GameState& s, Store to, const ItemRecord& item, float count);

}  // namespace mochuan
