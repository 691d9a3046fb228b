/*
 * A square inventory slot. It paints a paper ground and rim, then its picture, or a greyed
 * placeholder when it has none, and a rimmed magenta count at the lower right. The setters repaint
 * only when something has changed. The mouse handlers accept every event and turn moves, releases
 * and left double clicks into signals with global positions. The left release that ends a double
 * click is dropped.
 */
#include "item_slot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace mochuan {

ItemSlot::ItemSlot(QWidget* parent, int side) : QWidget(parent), side_(side) {
    setFixedSize(side, side);
    setMouseTracking(true);
}

void ItemSlot::setContent(const QPixmap& picture, const QString& count) {
    // Compared by cacheKey: the same pixmap given again skips the repaint, but a copy with the
    // same pixels still repaints.
    if (picture.cacheKey() == picture_.cacheKey() && count == count_) return;
    picture_ = picture;
    count_ = count;
    update();
}

void ItemSlot::setPicture(const QPixmap& picture) {
    setContent(picture, count_);
}

void ItemSlot::setCountText(const QString& count) {
    setContent(picture_, count);
}

void ItemSlot::setPlaceholder(const QString& text) {
    if (text == placeholder_) return;
    placeholder_ = text;
    update();
}

void ItemSlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, QColor(0xf3, 0xea, 0xd6));
    p.setPen(QColor(0xa8, 0x90, 0x68));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!picture_.isNull()) {
        // Drawn inside the one-pixel rim, scaled to side-2 square.
        p.drawPixmap(r.adjusted(1, 1, -1, -1), picture_);
    } else if (!placeholder_.isEmpty()) {
        QFont f = font();
        // For a side of 42 this is 10 px; for a side of 30, 7 rises to the floor of 9.
        f.setPixelSize(std::max(9, side_ / 4));
        p.setFont(f);
        p.setPen(QColor(0x8a, 0x78, 0x5a));
        p.drawText(r, Qt::AlignCenter, placeholder_);
    }
    if (!count_.isEmpty()) {
        // Magenta count with a dark rim so that it reads on any picture.
        const QFont f = countFont();
        QPainterPath path;
        path.addText(countOrigin(), f, count_);
        p.setRenderHint(QPainter::Antialiasing);
        p.strokePath(path, QPen(QColor(40, 0, 40, 200), 2.5));
        p.fillPath(path, QColor(255, 0, 255));
    }
}

QFont ItemSlot::countFont() const {
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(9, side_ / 4));
    return f;
}

// The text ends 2 px inside the right edge, and the baseline sits so that descenders stop 1 px
// above the bottom.
QPointF ItemSlot::countOrigin() const {
    const QFontMetrics fm(countFont());
    return {rect().right() - 2.0 - fm.horizontalAdvance(count_), rect().bottom() - 1.0 - fm.descent()};
}

QRectF ItemSlot::countBounds() const {
    if (count_.isEmpty()) return {};
    // Uses the same origin as the painting, so the bounds match the drawn count.
    return QFontMetricsF(countFont()).tightBoundingRect(count_).translated(countOrigin());
}

void ItemSlot::mouseMoveEvent(QMouseEvent* e) {
    emit hovered(e->globalPosition().toPoint());
    e->accept();
}

void ItemSlot::mousePressEvent(QMouseEvent* e) {
    // Accepted, so the press does not pass on to the parent.
    e->accept();
}

void ItemSlot::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton) return;  // a right double click is two right releases
    ending_double_click_ = true;
    emit doubleClicked(e->globalPosition().toPoint());
}

void ItemSlot::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // The double click already acted; a second click on what it left behind would act twice.
    if (std::exchange(ending_double_click_, false) && e->button() == Qt::LeftButton) return;
    emit released(e->button(), e->globalPosition().toPoint());
}

}  // namespace mochuan
