// The page 成就1: the ten achievement lines, each in a frame with its next threshold, its counter and its
// button 领取奖励.
#pragma once

#include <QWidget>

namespace mochuan {

class AchievementPage : public QWidget {
    Q_OBJECT
  public:
    explicit AchievementPage(QWidget* parent = nullptr);
};

}  // namespace mochuan
