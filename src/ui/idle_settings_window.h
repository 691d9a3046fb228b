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

    explicit IdleSettingsWindow(QWidget* owner);

    /// Shows the settings as the state holds them, and hides the window when the state says so.
    void sync(const GameState& state);

    QCheckBox* box(int b) const { return boxes_[static_cast<size_t>(b)]; }
    QLineEdit* threshold() const { return threshold_; }
    QPushButton* saveButton() const { return save_; }

  signals:
    void boxToggled(int box, bool on);
    void thresholdEdited(const QString& text);
    void saveClicked();
    /// The player closed the window with its close box.
    void closed();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    std::array<QCheckBox*, kBoxCount> boxes_{};
    QLineEdit* threshold_;
    QPushButton* save_;
    bool syncing_ = false;
};

}  // namespace mochuan
