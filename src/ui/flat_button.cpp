/*
 * Paints FlatButton by itself instead of through the style: a rounded box filled with the look's
 * ground, hover or pressed colour and stroked with its rim, with the caption centred over it. The
 * size hint comes from the caption, the look's padding and its rim.
 */
#include "flat_button.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace mochuan {

const FlatButton::Look FlatButton::kRed{.ground = QColor(0xa0, 0x40, 0x1c),
                                        .ink = QColor(0xff, 0xf4, 0xe0),
                                        .rim = QColor(0x5a, 0x20, 0x08),
                                        .padding = QMargins(18, 4, 18, 4)};

FlatButton::FlatButton(const QString& text, const Look& look, QWidget* parent)
    : QPushButton(text, parent), look_(look) {
    // Without WA_Hover, the button is not repainted when the mouse enters or leaves, and the hover
    // ground would not appear or clear.
    setAttribute(Qt::WA_Hover);
}

QSize FlatButton::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    const int rim = 2 * look_.rim_width;
    // Example with kRed: a 60-pixel caption plus padding 18 + 18 and a 1-pixel rim on each side
    // gives 60 + 36 + 2 = 98 wide.
    return {std::max(text.width(), look_.min_text_width) + look_.padding.left() + look_.padding.right() + rim,
            text.height() + look_.padding.top() + look_.padding.bottom() + rim};
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, look_.corner > 0);
    QColor ground = look_.ground;
    // Pressed takes priority over hover; a disabled button keeps its plain ground under the mouse.
    if (isDown() && look_.pressed.isValid()) {
        ground = look_.pressed;
    } else if (underMouse() && isEnabled() && look_.hover.isValid()) {
        ground = look_.hover;
    }
    // Half the rim width is inset so the stroke lies inside the widget instead of being clipped at
    // its edges.
    const qreal half = look_.rim_width / 2.0;
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), look_.corner, look_.corner);
    p.fillPath(box, ground);
    if (look_.rim_width > 0) p.strokePath(box, QPen(look_.rim, look_.rim_width));
    p.setPen(isEnabled() ? look_.ink : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

}  // namespace mochuan
