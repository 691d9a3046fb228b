// The game's one message window: borderless, above every window, centred on the main window, never modal.
// It grows with its text, up to a readable width, and wraps longer lines.
#pragma once

#include <QFrame>

#include "core/game_state.h"

class QLabel;
class QPushButton;

namespace mochuan {

class MessageDialog : public QFrame {
    Q_OBJECT
  public:
    explicit MessageDialog(QWidget* owner);

    /// Shows the window centred on its owner, or hides it. The text and the OK caption come from the game's
    /// view of the controls (`Lab_duihua`, `OKButton`).
    void setShown(bool shown);

    /// Sizes the window to its text when the text has changed since, and centres it again.
    void fitText();

    [[nodiscard]] QString text() const;
    [[nodiscard]] QString okCaption() const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

  private:
    void centreOnOwner();

    QWidget* owner_;
    QLabel* label_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString fitted_;  // the text the size was last made for
};

}  // namespace mochuan
