#include "skills/skills.h"

#include "core/dialog.h"
#include "inventory/backpack.h"

namespace mochuan {

namespace {

constexpr float kMaxSkillLevel = 10;

}  // namespace

void ReadSkillBook(GameState& s, int skill, int slot) {
    const SkillRecord& k = s.jineng[static_cast<size_t>(skill)];
    if (s.gongfa != skill / 4 + 1) {
        ShowMessage(s, "功法类型不符，不能学习！");
    } else if (k.dengji >= kMaxSkillLevel) {
        ShowMessage(s, "技能等级已达上限，无法学习！");
    } else {
        LearnSkillFromBook(s, skill, slot);
    }
}

void LearnSkillFromBook(GameState& s, int skill, int slot) {
    UseOneUnit(s, slot);
    SkillRecord& k = s.jineng[static_cast<size_t>(skill)];
    k.shulian += 1;
    if (k.shulian >= k.shulian_max) {
        k.shulian = 0.00000101f;  // shows as 0
        k.dengji += 1;
        if (k.dengji >= kMaxSkillLevel) k.dengji = 10.000001f;
        k.shulian_max = (k.dengji + 1) * 10;
    }
    s.touch(dirty::kSkills);
}

}  // namespace mochuan
