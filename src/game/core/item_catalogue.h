// The records of every item that is not equipment: potions, plants, ores, animals, tickets, fruits, books.
#pragma once

#include <string_view>

#include "core/items.h"
#include "core/records.h"

namespace mochuan {

/// A new record of the item, as its catalogue row describes it.
ItemRecord BuildItemRecord(ItemId id);

/// A new record for the named item; a name outside the catalogue gives a record with only `mingzi` set.
ItemRecord BuildItemRecord(std::string_view name);

}  // namespace mochuan
