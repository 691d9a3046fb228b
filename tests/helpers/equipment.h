// A piece of equipment as the tests put one into a slot: kind, name, quality and level, every stat 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"

namespace mochuan::testing_states {

inline ItemRecord Equipment(std::string_view leixing, std::string_view mingzi, std::string_view pinzhi,
                            uint8_t dengji) {
    ItemRecord r;
    r.leixing = leixing;
    r.is_equipment = true;
    r.mingzi = mingzi;
    r.pinzhi = pinzhi;
    r.dengji = dengji;
    return r;
}

}  // namespace mochuan::testing_states
