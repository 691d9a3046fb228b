/*
 * Paints a bar whose fill follows a ratio, with optional centred text. setValue is the one place
 * that stores both and asks for a repaint; setText and setRatio pass the other half through
 * unchanged, so a call that changes nothing schedules no repaint.
 */
#include "hp_bar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mochuan {

HpBar::HpBar(QColor fill, QWidget* parent) : QWidget(parent), fill_(fill) {
    setMinimumHeight(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The bar covers every pixel it owns: what lies behind it is never repainted for it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HpBar::setValue(double ratio, const QString& text) {
    // A NaN or infinite ratio is stored as 0, so the bar shows empty.
    if (!std::isfinite(ratio)) ratio = 0;
    if (ratio == ratio_ && text == text_) return;
    ratio_ = ratio;
    text_ = text;
    update();
}

void HpBar::setText(const QString& text) {
    setValue(ratio_, text);
}

void HpBar::setRatio(double ratio) {
    setValue(ratio, text_);
}

void HpBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(0x3a, 0x30, 0x28));
    const double shown = std::clamp(ratio_, 0.0, 1.0);
    // The fill runs between the rims: a 120-pixel-wide bar gives r 119 wide, so a ratio of 0.5
    // fills floor(0.5 × 118) = 59 pixels, and 1.0 fills all 118.
    const int w = static_cast<int>(std::floor(shown * (r.width() - 1)));
    if (w > 0) {
        QLinearGradient g(0, 0, 0, r.height());
        g.setColorAt(0, fill_.lighter(140));
        g.setColorAt(1, fill_.darker(120));
        p.fillRect(QRect(r.left() + 1, r.top() + 1, w, r.height() - 1), g);
    }
    p.setPen(QColor(0x20, 0x18, 0x10));
    p.drawRect(r);
    if (!text_.isEmpty()) {
        QFont f = font();
        f.setPixelSize(std::max(9, height() - 3));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, text_);
    }
}

}  // namespace mochuan
