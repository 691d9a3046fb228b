/*
 * The backpack's right-click menu: a fixed-size column of six flat buttons, each named for its
 * control. placeBeside moves the frame onto the page of the clicked slot and records the pointer
 * and the slot area. place then puts the frame beside the pointer with PopupBeside and keeps it
 * inside the page with KeepInside. It runs again on every resize, so the corner stays by the
 * pointer when buttons come and go.
 */
#include "item_menu.h"

#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "flat_button.h"
#include "game_style.h"

namespace mochuan {
namespace {

// Room between the pointer and the box, so the pointer never hides the first caption.
constexpr int kGap = 4;

struct MenuButton {
    const char* name;
    const char* caption;
};

constexpr MenuButton kButtons[] = {
    {"Cmd_zhuangbei", "装备"}, {"Cmd_maichu", "卖出"},      {"Command1", "熔炼"},
    {"Cmd_shiyong", "使用"},   {"Cmd_cuncangku", "存仓库"}, {"Cmd_quxiao", "取消"},
};

}  // namespace

// QRect::right() is left+width-1, hence the +1. With an area 200 wide, a box 60 wide and the
// pointer at x 170, 174+60 passes 200, so x becomes 170-4-60 = 106.
QPoint PopupBeside(QSize size, QRect area, QPoint pointer) {
    QPoint p = pointer + QPoint(kGap, kGap);
    if (p.x() + size.width() > area.right() + 1) p.setX(pointer.x() - kGap - size.width());
    if (p.y() + size.height() > area.bottom() + 1) p.setY(pointer.y() - kGap - size.height());
    return KeepInside(QRect(p, size), area);
}

// max keeps the upper bound at or above the lower one, as std::clamp requires. A box 150 wide in
// an area 100 wide at 0 gets max(0, -50) = 0, its left edge.
QPoint KeepInside(QRect box, QRect area) {
    return {std::clamp(box.left(), area.left(), std::max(area.left(), area.right() + 1 - box.width())),
            std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() + 1 - box.height()))};
}

ItemMenu::ItemMenu(QWidget* page) : QFrame(page) {
    setObjectName("Fram_youjian");
    SetBox(this, QColor(0x3a, 0x2a, 0x1a), QColor(0xc8, 0xa8, 0x70), 1, 3);
    const FlatButton::Look look{.ground = QColor(0xf6, 0xea, 0xd0),
                                .hover = QColor(0xff, 0xe2, 0xa0),
                                .pressed = QColor(0xe8, 0xc8, 0x80),
                                .ink = QColor(0x3a, 0x24, 0x10),
                                .rim = QColor(0xa0, 0x80, 0x50),
                                .corner = 2,
                                .min_text_width = 60};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    // The frame follows its buttons: 使用 and 熔炼 come and go with the item.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (const MenuButton& b : kButtons) {
        auto* button = new FlatButton(QString::fromUtf8(b.caption), look, this);
        button->setObjectName(b.name);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    // Starts hidden; the game's view shows it.
    hide();
}

void ItemMenu::placeBeside(QWidget* page, QRect slot_area, QPoint pointer) {
    if (parentWidget() != page) {
        // Moving to the other backpack page hides the frame; the view's visibility stands.
        const bool shown = !isHidden();
        setParent(page);
        setVisible(shown);
    }
    anchor_ = page->mapFromGlobal(pointer);
    slot_area_ = slot_area;
    layout()->activate();  // the size of the buttons shown now, before the first show
    place();
}

QPushButton* ItemMenu::button(const QString& name) const {
    return findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

void ItemMenu::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    place();
}

void ItemMenu::place() {
    const QWidget* page = parentWidget();
    // A menu without a parent has no page to place against.
    if (page == nullptr) return;
    // The outer KeepInside holds the menu inside the page even when the slot area is larger than
    // the page or reaches its edge.
    move(KeepInside(QRect(PopupBeside(size(), slot_area_, anchor_), size()), page->rect()));
    raise();
}

}  // namespace mochuan
