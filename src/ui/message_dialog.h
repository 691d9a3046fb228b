// The game's one message window: borderless, above every window, centred on the main window, never modal.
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

    /// Shows, fills or hides the window as the dialog state says.
    void sync(const DialogState& d);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QString okCaption() const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

  signals:
    void okClicked();
    void cancelClicked();

  private:
    void centreOnOwner();

    QWidget* owner_;
    QLabel* label_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace mochuan
