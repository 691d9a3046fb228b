#include "skills/skills.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/dialog.h"
#include "core/item_picture.h"
#include "core/number_text.h"
#include "inventory/backpack.h"

namespace mochuan {

namespace {

constexpr float kMaxSkillLevel = 10;

// The effect text of each kind of skill (attack, defence, area, passive: the place in its path's four):
// "等级 L，<verb> <effect>%<stat>" and, for the active kinds, "触发概率 <chance>%。".
struct SkillTemplate {
    std::string_view verb;
    int effect_per_level, effect_base;
    int chance_per_level, chance_base;  // no chance for the passive kind: it always works
};

constexpr std::array<SkillTemplate, 4> kSkillTemplates = {{
    {.verb = "增加主角", .effect_per_level = 10, .effect_base = 0, .chance_per_level = 2, .chance_base = 8},
    {.verb = "增加主角", .effect_per_level = 3, .effect_base = 0, .chance_per_level = 3, .chance_base = 8},
    {.verb = "对对方全体造成",
     .effect_per_level = 3,
     .effect_base = 87,
     .chance_per_level = 2,
     .chance_base = 28},
    {.verb = "永久增加主角",
     .effect_per_level = 1,
     .effect_base = 0,
     .chance_per_level = 0,
     .chance_base = 0},
}};

// What each skill raises, and how many times its kind's effect it gives (怒发冲冠 doubles its passive).
struct SkillEffect {
    std::string_view stat;
    int scale = 1;
};

constexpr std::array<SkillEffect, kSkillCount> kSkillEffects = {{
    {"普通攻击伤害。"},
    {"普通防御。"},
    {"的伤害。"},
    {"的闪避。"},
    {"外功攻击伤害。"},
    {"外功防御。"},
    {"的伤害。"},
    {"的命中。"},
    {"内功攻击伤害。"},
    {"内功防御。"},
    {"的伤害。"},
    {"的暴击。"},
    {"内外功攻击伤害。"},
    {"内外功防御。"},
    {"的伤害。"},
    {"的暴伤。", 2},
}};

// The effect of skill `i` at level `level`.
std::string EffectText(int i, int level) {
    const SkillTemplate& t = kSkillTemplates[static_cast<size_t>(i % 4)];
    const SkillEffect& e = kSkillEffects[static_cast<size_t>(i)];
    const int effect = e.scale * (t.effect_per_level * level + t.effect_base);
    std::string text = "等级" + SignSpacedText(level) + "，" + std::string(t.verb) + SignSpacedText(effect) +
                       "%" + std::string(e.stat);
    if (!IsPassiveSkill(i)) {
        text += "触发概率" + SignSpacedText(t.chance_per_level * level + t.chance_base) + "%。";
    }
    return text;
}

std::string WholePart(float value) {
    return WholeText(std::floor(static_cast<double>(value)) + 0.0);  // + 0.0 turns -0 into 0
}

}  // namespace

void ReadSkillBook(GameState& s, int skill, int slot) {
    const SkillRecord& k = s.skills.jineng[static_cast<size_t>(skill)];
    if (s.character.gongfa != skill / 4 + 1) {
        ShowMessage(s, "功法类型不符，不能学习！");
    } else if (k.dengji >= kMaxSkillLevel) {
        ShowMessage(s, "技能等级已达上限，无法学习！");
    } else {
        LearnSkillFromBook(s, skill, slot);
    }
}

void LearnSkillFromBook(GameState& s, int skill, int slot) {
    UseOneUnit(s, slot);
    SkillRecord& k = s.skills.jineng[static_cast<size_t>(skill)];
    k.shulian += 1;
    if (k.shulian >= k.shulian_max) {
        k.shulian = 0.00000101f;  // shows as 0
        k.dengji += 1;
        if (k.dengji >= kMaxSkillLevel) k.dengji = 10.000001f;
        k.shulian_max = (k.dengji + 1) * 10;
    }
    s.touch(dirty::kSkills);
}

void EquipCombatSkill(GameState& s, int i) {
    s.screen.jineng_card = -1;
    s.touch(dirty::kSkills);
    const SkillRecord& skill = s.skills.jineng[static_cast<size_t>(i)];
    if (skill.dengji < 1) {
        ShowMessage(s, "未学习此技能");
        return;
    }
    if (IsPassiveSkill(i)) {
        ShowMessage(s, "此技能为被动技能，不能装备");
        return;
    }
    // A skill already in a slot is refreshed there, so it never sits in both.
    const auto& z = s.fight.zhandoujineng;
    size_t k = 0;
    if (z[0].mingzi == skill.mingzi) {
        k = 0;
    } else if (z[1].mingzi == skill.mingzi || (z[1].mingzi.empty() && !z[0].mingzi.empty())) {
        k = 1;
    }
    s.fight.zhandoujineng[k] = skill;
}

void UnequipCombatSkill(GameState& s, int k) {
    ClearSkillRecord(s.fight.zhandoujineng[static_cast<size_t>(k)]);
    s.touch(dirty::kSkills);
}

void ClearSkillRecord(SkillRecord& r) {
    r.mingzi.clear();
    r.xiaoguo.clear();
    r.xiayiji.clear();
    r.dengji = 0;
    r.gongfa = 0;
    r.shulian = 0;
    r.shulian_max = 0;
}

void RefreshSkillTexts(GameState& s) {
    // Every mouse move over an icon comes here: the page repaints only when a text really changed.
    bool changed = false;
    for (int i = 0; i < kSkillCount; ++i) {
        SkillRecord& k = s.skills.jineng[static_cast<size_t>(i)];
        const int level = static_cast<int>(std::floor(k.dengji));
        std::string now = EffectText(i, level), next = EffectText(i, level + 1);
        changed = changed || now != k.xiaoguo || next != k.xiayiji;
        k.xiaoguo = std::move(now);
        k.xiayiji = std::move(next);
    }
    if (changed) s.touch(dirty::kSkills);
}

void ShowSkillTooltip(GameState& s, int i) {
    RefreshSkillTexts(s);
    if (s.screen.jineng_card != i) s.touch(dirty::kSkills);
    s.screen.jineng_card = static_cast<int8_t>(i);
}

SkillCardView BuildSkillCard(const Skills& skills, int i) {
    const SkillRecord& k = skills.jineng[static_cast<size_t>(i)];
    SkillCardView v;
    v.picture = SkillPicturePath(i);
    v.mingzi = k.mingzi;
    v.dengji = WholePart(k.dengji);
    v.shulian = WholePart(k.shulian) + "/" + WholePart(k.shulian_max);
    v.xiaoguo = k.dengji >= 1 ? k.xiaoguo : "无";
    v.xiayiji = k.xiayiji;
    return v;
}

std::string SkillLevelText(const SkillRecord& r) {
    return r.mingzi.empty() ? std::string() : WholePart(r.dengji);
}

}  // namespace mochuan
