// The catalogue of every item that is not equipment: potions, plants, ores, animals, tickets, fruits, books.
#pragma once

#include <string_view>

#include "core/records.h"

namespace mochuan {

/// A new record for the named item; a name outside the catalogue gives a record with only `mingzi` set.
ItemRecord BuildItemRecord(std::string_view name);

}  // namespace mochuan
