// The three record types that every subsystem passes around.
#pragma once

#include <cstdint>
#include <string>

namespace mochuan {

/// One item, or one stack of identical items; the stack count lives beside it in its container.
/// Fields are in the game's declared order (the save file relies on their names, not their order).
struct ItemRecord {
    std::string leixing;        // item kind; empty = the record is empty
    bool is_equipment = false;  // equipment never stacks
    std::string mingzi;
    std::string pinzhi;  // quality word
    std::string miaoshu;
    uint8_t dengji = 0;  // item level
    float qianghua = 0;  // enhancement stars 0..9
    float shoujia = 0;   // asking price, shop tables only
    float jiage = 0;     // sell value per unit
    float reserved1 = 0;
    float reserved2 = 0;
    float shengming = 0;
    float zhaojia = 0;
    float neili = 0;
    float tizhi = 0;
    float minjie = 0;
    float pugong = 0;
    float waigong = 0;
    float neigong = 0;
    float mingzhong = 0;
    float baoji = 0;
    float baoshang = 0;
    float pufang = 0;
    float waifang = 0;
    float neifang = 0;
    float shanbi = 0;
    float kangbao = 0;
    float jianshang = 0;

    [[nodiscard]] bool empty() const { return leixing.empty(); }
    bool operator==(const ItemRecord&) const = default;
};

/// One of the sixteen learnable skills, or a copy of one in a combat-skill slot.
struct SkillRecord {
    std::string mingzi;
    float dengji = 0;  // 0 = not learnt
    uint8_t gongfa = 0;
    float shulian = 0;
    float shulian_max = 0;
    std::string xiaoguo;
    std::string xiayiji;

    bool operator==(const SkillRecord&) const = default;
};

/// One monster of the current fight.
struct MonsterRecord {
    float dengji = 0;
    float jingyan = 0;
    float jinbi = 0;
    float shengming_now = 0;
    float shengming_max = 0;
    float pugong = 0;
    float waigong = 0;
    float neigong = 0;
    float mingzhong = 0;
    float baoji = 0;
    float baoshang = 0;
    float pufang = 0;
    float waifang = 0;
    float neifang = 0;
    float shanbi = 0;
    float kangbao = 0;
    float jianshang = 0;

    bool operator==(const MonsterRecord&) const = default;
};

}  // namespace mochuan
