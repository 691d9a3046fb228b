// The page 地图: one button a map (only the open ones shown; the chosen one red), the map panel with the
// name, level and drop list of the current map, and the buttons "进入副本" and "挑战BOSS", which show their
// cooldowns as hh:mm:ss, each with the estimated win chance under it.
#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "core/game_state.h"

class QLabel;
class QPushButton;

namespace mochuan {

class MapPage : public QWidget {
    Q_OBJECT
  public:
    /// The buttons and labels show what the game's view of the controls sets on them.
    explicit MapPage(QWidget* parent = nullptr);

    QPushButton* mapButton(int k) const { return buttons_[static_cast<size_t>(k)]; }
    QLabel* nameLabel() const { return name_; }
    QLabel* levelLabel() const { return level_; }
    QLabel* dropLabel() const { return drops_; }
    QPushButton* dungeonButton() const { return dungeon_; }
    QPushButton* bossButton() const { return boss_; }
    /// The win chance under "进入副本" and under "挑战BOSS" ("胜率 85%"; "胜率 —" while unknown).
    QLabel* dungeonChance() const { return dungeon_chance_; }
    QLabel* bossChance() const { return boss_chance_; }
    /// Shows a chance under its button: a percent coloured by how safe it is, or "—" for nothing.
    static void ShowChance(QLabel* label, std::optional<int> percent);

  private:
    QLabel* ChanceLabel(const char* name, const QString& how);

    std::array<QPushButton*, kMapCount> buttons_{};
    QLabel* name_;
    QLabel* level_;
    QLabel* drops_;
    QPushButton* dungeon_;
    QPushButton* boss_;
    QLabel* dungeon_chance_;
    QLabel* boss_chance_;
};

}  // namespace mochuan
