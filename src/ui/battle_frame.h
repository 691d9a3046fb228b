// Frame2 "战斗窗口": the battle log, the three monsters, the character's portrait and HP, and the map.
#pragma once

#include <QGroupBox>
#include <array>
#include <string>
#include <utility>

#include "core/game_state.h"

class QLabel;

namespace mochuan {

class BattleLogView;
class HpBar;
class ItemArt;

class BattleFrame : public QGroupBox {
    Q_OBJECT
  public:
    BattleFrame(ItemArt& art, QWidget* parent = nullptr);

    /// Repaints the parts that the `dirty` areas name.
    void refresh(const GameState& s, dirty::Areas areas);

    BattleLogView* log() const { return log_; }
    QLabel* monsterCaption(int k) const { return caption_[static_cast<size_t>(k)]; }
    QLabel* monsterPicture(int k) const { return picture_[static_cast<size_t>(k)]; }
    HpBar* monsterBar(int k) const { return bar_[static_cast<size_t>(k)]; }
    QLabel* portrait() const { return portrait_; }
    QLabel* pathLabel() const { return path_; }
    QLabel* mapLabel() const { return map_; }
    HpBar* characterBar() const { return hero_bar_; }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    static constexpr int kMonsterPicture = 72;
    static constexpr int kWideFrame = 360;  // three long names, "上官雁雪(lv139)", side by side
    static constexpr int kPortrait = 72;

    ItemArt& art_;
    BattleLogView* log_;
    std::array<QLabel*, kMonsterSlots> picture_{};
    std::array<QLabel*, kMonsterSlots> caption_{};
    std::array<HpBar*, kMonsterSlots> bar_{};
    QLabel* portrait_;
    QLabel* path_;
    QLabel* map_;
    QLabel* figures_;
    HpBar* hero_bar_;
    int shown_gongfa_ = -1;
    std::array<std::pair<std::string, std::string>, kMonsterSlots> shown_monster_{};  // picture, caption
};

}  // namespace mochuan
