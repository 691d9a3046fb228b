// The identities that name items and maps in the side record. Once released a key never changes: a later
// version that renames an item or a map changes its name, never its key, so every older record still loads.
// New items and maps only add keys.
#pragma once

#include <optional>
#include <string_view>

#include "core/items.h"

namespace mochuan {

/// The key of a catalogue item.
std::string_view ItemKey(ItemId id);
/// The item of a key; nothing for a key this version does not know (a newer version's item).
std::optional<ItemId> ItemOfKey(std::string_view key);

/// The key of map k (its row in `kMaps`).
std::string_view MapKey(int k);
/// The map (its row) of a key; nothing for a key this version does not know.
std::optional<int> MapOfKey(std::string_view key);

}  // namespace mochuan
