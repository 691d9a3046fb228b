// Fram_youjian: the backpack's item menu, a small frame of buttons that opens beside a right-clicked slot.
// Its buttons are wired to their rows by name; the game's view shows and hides the frame and its buttons,
// the window only decides where it stands.
#pragma once

#include <QFrame>
#include <QPointer>

class QPushButton;

namespace mochuan {

/// Where a box of `size` opens beside `pointer` over `area` (all in one widget's coordinates): below and to
/// the right of the pointer; to its left where it would leave the area on the right (the last column), above
/// it where it would leave it at the bottom (the bottom rows); and always whole inside the area when it fits.
QPoint PopupBeside(QSize size, QRect area, QPoint pointer);

/// The top-left corner that moves `box` the least to lie inside `area` (to its top-left when it is larger).
QPoint KeepInside(QRect box, QRect area);

class ItemMenu : public QFrame {
    Q_OBJECT
  public:
    explicit ItemMenu(QWidget* page);

    /// Moves the menu onto `page` beside the global position `pointer`, over `slot_area` (the slots shown, in
    /// the page's coordinates) and never past the page's edge; whether it shows is the view's.
    void placeBeside(QWidget* page, QRect slot_area, QPoint pointer);

    /// The button of a control name ("Cmd_maichu"), or null.
    [[nodiscard]] QPushButton* button(const QString& name) const;

  protected:
    /// The menu keeps its corner beside the pointer when a button shows or hides.
    void resizeEvent(QResizeEvent* e) override;

  private:
    void place();

    QPoint anchor_;  // the pointer in the page's coordinates
    QRect slot_area_;
};

}  // namespace mochuan
