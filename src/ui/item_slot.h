// One picture box of an inventory: the backpack, the equipment slots and the idle-potion slots.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace mochuan {

class ItemSlot : public QWidget {
    Q_OBJECT
  public:
    explicit ItemSlot(QWidget* parent = nullptr, int side = 42);

    /// Shows a picture (null = no picture), with `count` in magenta at the lower right when not empty.
    void setContent(const QPixmap& picture, const QString& count);
    /// The picture, leaving the count.
    void setPicture(const QPixmap& picture);
    /// The count at the lower right, leaving the picture.
    void setCountText(const QString& count);
    /// Text shown, greyed, while the slot holds no picture (the equipment captions, "生命\n药剂").
    void setPlaceholder(const QString& text);

    [[nodiscard]] bool hasPicture() const { return !picture_.isNull(); }
    [[nodiscard]] const QString& countText() const { return count_; }
    [[nodiscard]] const QString& placeholder() const { return placeholder_; }
    /// Side of the square picture in device-independent pixels.
    [[nodiscard]] int side() const { return side_; }

    /// Where the count is written (empty without a count).
    [[nodiscard]] QRectF countBounds() const;

    QSize sizeHint() const override { return {side_, side_}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

  signals:
    /// The mouse moved over the slot (global position).
    void hovered(QPoint global);
    /// A mouse button was released over the slot (global position). The release that ends a double click
    /// is not reported: the double click stands for it.
    void released(Qt::MouseButton button, QPoint global);
    /// The left button was double-clicked over the slot (global position).
    void doubleClicked(QPoint global);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    QFont countFont() const;
    QPointF countOrigin() const;

    int side_;
    QPixmap picture_;
    QString count_;
    QString placeholder_;
    bool ending_double_click_ = false;
};

}  // namespace mochuan
