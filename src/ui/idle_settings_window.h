// Frm_guajishezhi "挂机设置": the standing orders of idle play. Never modal, always on top.
#pragma once

#include <QFrame>
#include <array>

#include "core/game_state.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mochuan {

class IdleSettingsWindow : public QFrame {
    Q_OBJECT
  public:
    /// The check boxes, in the order of `IdleCheck`.
    enum Box { Shengming, Gongjiyao, Fangyuyao, Jingyanyao, Fuben, Boss, Pinzhi0 };
    static constexpr int kBoxCount = Pinzhi0 + 7;

    /// The boxes, the threshold and the window's visibility show what the game's view of the controls sets.
    explicit IdleSettingsWindow(QWidget* owner);

    QCheckBox* box(int b) const { return boxes_[static_cast<size_t>(b)]; }
    QLineEdit* threshold() const { return threshold_; }
    QPushButton* saveButton() const { return save_; }

  private:
    std::array<QCheckBox*, kBoxCount> boxes_{};
    QLineEdit* threshold_;
    QPushButton* save_;
};

}  // namespace mochuan
