// A piece of equipment as the tests put one into a slot: kind, name, quality and level, every stat 0; and a
// character no monster of the first map can hurt nor outlast.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/records.h"
#include "core/stats.h"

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

/// Wears a weapon and a robe no piece could roll, at full HP. A level-up on the way keeps the character so,
/// since the stats come back from the worn pieces.
inline void WearMightyPieces(GameState& s) {
    ItemRecord weapon = Equipment("武器", "神兵", "神话", 1);
    weapon.pugong = weapon.mingzhong = weapon.baoji = 1e6f;
    ItemRecord robe = Equipment("衣服", "神衣", "神话", 1);
    robe.shengming = 1e7f;
    robe.pufang = robe.waifang = robe.neifang = robe.shanbi = robe.kangbao = robe.jianshang = 1e6f;
    s.inventory.zhuangbei[0] = weapon;
    s.inventory.zhuangbei[5] = robe;
    RecomputeStats(s);
    s.character.shengming_now = s.character.shengming_max;
}

}  // namespace mochuan::testing_states
