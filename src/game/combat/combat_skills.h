// What each of the sixteen skills does in a fight, by its index in `jineng`.
#pragma once

#include <array>
#include <cstdint>

namespace mochuan {

enum class SkillKind : uint8_t { Attack, Defence, Area, Passive };

/// Which of the three normal / external / internal values a skill multiplies.
struct Triple {
    bool pu = false, wai = false, nei = false;
};

struct CombatSkill {
    SkillKind kind;
    Triple attack;           // Attack: the attacks raised by 1 + 10L/100
    Triple defence_normal;   // Defence in normal fights: the defences raised by 1 + 3L/100
    Triple defence_special;  // Defence in dungeon and boss fights
};

inline constexpr std::array<CombatSkill, 16> kCombatSkills = {{
    {SkillKind::Attack, {true, false, false}, {}, {}},                    // 突如其来
    {SkillKind::Defence, {}, {false, true, true}, {true, false, false}},  // 御弑有飞
    {SkillKind::Area, {}, {}, {}},                                        // 流云回风
    {SkillKind::Passive, {}, {}, {}},                                     // 乾转挪移
    {SkillKind::Attack, {false, true, false}, {}, {}},                    // 力劈华山
    {SkillKind::Defence, {}, {true, false, true}, {false, true, false}},  // 铜头铁盾
    {SkillKind::Area, {}, {}, {}},                                        // 自在我心
    {SkillKind::Passive, {}, {}, {}},                                     // 御敌千钧
    {SkillKind::Attack, {false, false, true}, {}, {}},                    // 金刀快斩
    {SkillKind::Defence, {}, {true, true, false}, {false, false, true}},  // 勇冠四海
    {SkillKind::Area, {}, {}, {}},                                        // 气绝天下
    {SkillKind::Passive, {}, {}, {}},                                     // 亘古无双
    {SkillKind::Attack, {false, true, true}, {}, {}},                     // 水火不容
    {SkillKind::Defence, {}, {true, false, false}, {false, true, true}},  // 别出心裁
    {SkillKind::Area, {}, {}, {}},                                        // 有的放矢
    {SkillKind::Passive, {}, {}, {}},                                     // 怒发冲冠
}};

/// Trigger chance in percent of a skill of level L: attack 2L + 8, area 2L + 28, defence 3L + 8.
constexpr float TriggerChance(SkillKind kind, float level) {
    switch (kind) {
        case SkillKind::Attack:
            return 2 * level + 8;
        case SkillKind::Area:
            return 2 * level + 28;
        case SkillKind::Defence:
            return 3 * level + 8;
        case SkillKind::Passive:
            break;
    }
    return 0;
}

}  // namespace mochuan
