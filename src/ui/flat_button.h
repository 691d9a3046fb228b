// A push button with a flat ground and rim of its own, lighter under the mouse: the buttons of the message,
// the item menu, the take-out buttons of 仓库 and the buttons of the dark windows.
#pragma once

#include <QColor>
#include <QMargins>
#include <QPushButton>

namespace mochuan {

class FlatButton : public QPushButton {
    Q_OBJECT
  public:
    struct Look {
        QColor ground{}, hover{}, pressed{};  // invalid hover or pressed: the ground
        QColor ink{}, rim{};
        int rim_width = 1;
        int corner = 0;
        QMargins padding{8, 3, 8, 3};
        int min_text_width = 0;  // the caption's room is at least this wide
    };

    /// The red buttons of the dark windows and of the creation window.
    static const Look kRed;

    FlatButton(const QString& text, const Look& look, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    Look look_;
};

}  // namespace mochuan
