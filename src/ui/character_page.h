// The page 人物: the character panel, the worn equipment, the idle-potion slots, the idle button, the
// idle-settings button and the wave-size choice "刷怪数量".
#pragma once

#include <QWidget>
#include <array>
#include <map>

#include "core/game_state.h"

class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mochuan {

class HpBar;
class ItemArt;
class ItemSlot;

class CharacterPage : public QWidget {
    Q_OBJECT
  public:
    CharacterPage(ItemArt& art, QWidget* parent = nullptr);

    void refresh(const GameState& s, dirty::Areas areas);

    /// The panel label of a statistic by its game name ("pugong", "dengji", "jinbi", …).
    QLabel* statLabel(const std::string& name) const;
    HpBar* bar(const std::string& name) const;
    ItemSlot* equipmentSlot(int s) const { return equip_[static_cast<size_t>(s)]; }
    ItemSlot* potionSlot(int k) const { return potion_[static_cast<size_t>(k)]; }
    QPushButton* idleButton() const { return idle_; }
    QPushButton* settingsButton() const { return settings_; }
    QRadioButton* waveOption(int k) const { return wave_[static_cast<size_t>(k)]; }

  signals:
    /// The mouse moves over worn slot `slot`: its card shows.
    void equipmentHovered(int slot, QPoint global);

  private:
    QLabel* addStat(const std::string& name, const char* caption, QGridLayout* grid, int row, int col);

    ItemArt& art_;
    std::map<std::string, QLabel*> stats_;
    std::map<std::string, HpBar*> bars_;
    std::array<ItemSlot*, kEquipSlots> equip_{};
    std::array<ItemSlot*, kIdlePotionSlots> potion_{};
    std::array<QLabel*, kIdlePotionSlots> potion_count_{};
    QPushButton* idle_;
    QPushButton* settings_;
    std::array<QRadioButton*, 3> wave_{};
    QButtonGroup* wave_group_;
};

}  // namespace mochuan
