// Random equipment: main attributes of its kind, lo..hi extra attributes that decide its quality.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/game_state.h"
#include "core/record_fields.h"
#include "engine/random.h"

namespace mochuan {

/// Makes one piece of `leixing` at the level of monster slot 0, with between `lo` and `hi` extra
/// attributes (1 <= lo <= hi <= 7). Draws 17 attribute values, the count, then the picks.
/// Name, description and picture are left to the caller.
ItemRecord GenerateEquipment(const Fight& fight, Random& rng, std::string_view leixing, uint8_t hi,
                             uint8_t lo);

/// The steps after the seventeen candidate values (by `Bonus`) are drawn: the extra-attribute count between
/// `lo` and `hi` (one draw), the kind's main attributes, then that many different extra attributes (a draw
/// each, again while an entry is taken), whose values make the price; the level is `level` rounded, halves
/// to even.
ItemRecord AssembleEquipment(Random& rng, std::string_view leixing, uint8_t hi, uint8_t lo, double level,
                             const std::array<float, kBonusCount>& value);

}  // namespace mochuan
