// The sixteen skills: learning from books, the two combat-skill slots, and the texts of the skill card.
#pragma once

#include "core/game_state.h"

namespace mochuan {

/// Reads the skill book in backpack slot `slot` for skill `skill` (0..15): refuses a book of another path
/// ("功法类型不符，不能学习！") or a skill at level 10 ("技能等级已达上限，无法学习！"); otherwise takes one
/// book and adds one proficiency point, which may raise the level.
void ReadSkillBook(GameState& s, int skill, int slot);

/// One proficiency point for skill `skill` from the book in backpack slot `slot`, after the checks passed.
void LearnSkillFromBook(GameState& s, int skill, int slot);

}  // namespace mochuan
