// The sixteen skills: learning from books, the two combat-skill slots, and the texts of the skill card.
#pragma once

#include <string>

#include "core/game_state.h"

namespace mochuan {

inline constexpr int kCombatSkillSlots = 2;

/// Whether skill `i` (0..15) is the passive one of its path: it always works and never sits in a slot.
constexpr bool IsPassiveSkill(int i) {
    return i % 4 == 3;
}

/// Reads the skill book in backpack slot `slot` for skill `skill` (0..15): refuses a book of another path
/// ("功法类型不符，不能学习！") or a skill at level 10 ("技能等级已达上限，无法学习！"); otherwise takes one
/// book and adds one proficiency point, which may raise the level.
void ReadSkillBook(GameState& s, int skill, int slot);

/// One proficiency point for skill `skill` from the book in backpack slot `slot`, after the checks passed.
void LearnSkillFromBook(GameState& s, int skill, int slot);

/// A click on skill icon `i`: hides the skill card and puts a copy of the learnt active skill into a
/// combat slot (the slot that holds it already, else an empty second slot beside a full first one, else the
/// first). Refuses an unlearnt skill ("未学习此技能") and a passive one ("此技能为被动技能，不能装备").
void EquipCombatSkill(GameState& s, int i);

/// A right-button release over combat slot `k` (0..1): the slot is emptied.
void UnequipCombatSkill(GameState& s, int k);

/// Empties a skill record: no name, no texts, every number 0.
void ClearSkillRecord(SkillRecord& r);

/// Rebuilds the current and next-level effect texts (`xiaoguo`, `xiayiji`) of all sixteen skills.
void RefreshSkillTexts(GameState& s);

/// The mouse moves over skill icon `i`: the effect texts are rebuilt and the skill card describes skill i.
void ShowSkillTooltip(GameState& s, int i);

/// What the skill card Frm_jineng shows for one skill. The window only lays these texts out.
struct SkillCardView {
    std::string picture;  // the skill's icon, as the game names it
    std::string mingzi;   // Lab_jinengmingcheng
    std::string dengji;   // Lab_jinengdengji, beside "等级"
    std::string shulian;  // Lab_shulian, beside "熟练度": "3/20"
    std::string xiaoguo;  // Lab_jinengxiaoguo, under "当前效果：": "无" while not learnt
    std::string xiayiji;  // Lab_xiayiji, under "下一级："
    bool operator==(const SkillCardView&) const = default;
};

/// The card of skill `i` from its record as it stands (the texts as `RefreshSkillTexts` last wrote them).
SkillCardView BuildSkillCard(const Skills& skills, int i);

/// The level label of a skill record: the whole levels, or an empty text for an empty combat slot.
std::string SkillLevelText(const SkillRecord& r);

}  // namespace mochuan
