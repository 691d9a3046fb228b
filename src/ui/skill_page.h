// The page 技能: the sixteen skills in four rows, one a martial path, each with its level, and the two
// combat-skill slots under "已装备技能".
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

#include "core/game_state.h"
#include "skills/skills.h"

class QLabel;

namespace mochuan {

class ItemArt;
class ItemSlot;

class SkillPage : public QWidget {
    Q_OBJECT
  public:
    explicit SkillPage(ItemArt& art, QWidget* parent = nullptr);

    void refresh(const GameState& s, dirty::Areas areas);

    ItemSlot* skillSlot(int i) const { return skills_[static_cast<size_t>(i)]; }
    ItemSlot* combatSlot(int k) const { return combat_[static_cast<size_t>(k)]; }
    QLabel* levelLabel(int i) const { return levels_[static_cast<size_t>(i)]; }
    QLabel* combatLevelLabel(int k) const { return combat_levels_[static_cast<size_t>(k)]; }
    QLabel* combatName(int k) const { return combat_names_[static_cast<size_t>(k)]; }

  private:
    ItemArt& art_;
    std::array<ItemSlot*, kSkillCount> skills_{};
    std::array<QPixmap, kSkillCount> faded_{};  // the icons of skills not yet learnt, made once
    std::array<QLabel*, kSkillCount> levels_{};
    std::array<ItemSlot*, kCombatSkillSlots> combat_{};
    std::array<QLabel*, kCombatSkillSlots> combat_levels_{};
    std::array<QLabel*, kCombatSkillSlots> combat_captions_{};
    std::array<QLabel*, kCombatSkillSlots> combat_names_{};
};

}  // namespace mochuan
