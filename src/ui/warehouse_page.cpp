/*
 * Builds the warehouse page: a hint, a grid of kWarehouseSlots picture slots kColumns wide, and
 * two popup buttons. When the warehouse area is dirty, refresh redraws each slot's picture from
 * the state's cangku array. Every mouse release on a slot is passed on as slotReleased with that
 * slot's index. A right release first moves 取出 and 取消 beside the pointer. The buttons are created
 * hidden and this page never shows them, so a handler of the signal that shows them finds them
 * already in place. The counts are not drawn here either.
 */
#include "warehouse_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "flat_button.h"
#include "game_style.h"
#include "item_art.h"
#include "item_menu.h"
#include "item_slot.h"

namespace mochuan {
namespace {

// Side of a slot in pixels; refresh also draws the pictures at this square size.
constexpr int kWarehouseSide = 42;
// Vertical pixels between 取出 and 取消 when they are stacked.
constexpr int kButtonGap = 2;

// The buttons take no focus, so clicking one leaves keyboard focus where it was.
QPushButton* PopupButton(const char* name, const char* caption, QWidget* parent) {
    const FlatButton::Look look{.ground = QColor(0xf6, 0xea, 0xd0),
                                .hover = QColor(0xff, 0xe2, 0xa0),
                                .ink = QColor(0x3a, 0x24, 0x10),
                                .rim = QColor(0x3a, 0x2a, 0x1a),
                                .rim_width = 2,
                                .corner = 3,
                                .min_text_width = 60};
    auto* b = new FlatButton(QString::fromUtf8(caption), look, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    // Sized here so that placeButtons can read width() and height() before the button has ever
    // been shown.
    b->adjustSize();
    b->hide();
    return b;
}

}  // namespace

WarehousePage::WarehousePage(ItemArt& art, QWidget* parent) : QWidget(parent), art_(art) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);
    auto* hint = new QLabel(QString::fromUtf8("左键查看物品，右键取出。背包物品右键“存仓库”放入。"), this);
    SetInk(hint, QColor(0x6a, 0x50, 0x30));
    hint->setWordWrap(true);
    outer->addWidget(hint);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // Slot i goes to row i / kColumns and column i % kColumns. For example, slot 23 goes to row 2,
    // column 3.
    for (int i = 0; i < kWarehouseSlots; ++i) {
        auto* slot = new ItemSlot(this, kWarehouseSide);
        slot->setObjectName(QStringLiteral("Pic_cangku(%1)").arg(i));
        grid->addWidget(slot, i / kColumns, i % kColumns);
        // `i` is captured by value, so each slot reports its own index. placeButtons runs before
        // the signal is emitted, which puts the buttons in place by the time any handler acts.
        connect(slot, &ItemSlot::released, this, [this, i](Qt::MouseButton b, QPoint g) {
            if (b == Qt::RightButton) placeButtons(g);
            emit slotReleased(i, b, g);
        });
        slots_[static_cast<size_t>(i)] = slot;
    }
    outer->addLayout(grid);
    outer->addStretch(1);
    // Together with the stretch above, this keeps the grid in the top-left corner and gives any
    // extra room to the space below it.
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    take_out_ = PopupButton("Cmd_quchu", "取出", this);
    cancel_ = PopupButton("Cmd_quxiao2", "取消", this);
}

void WarehousePage::refresh(const GameState& s, dirty::Areas areas) {
    // Any change that does not touch the warehouse skips the redraw of all the slots.
    if (!(areas & dirty::kWarehouse)) return;
    // The screen's pixel ratio is passed to art_.item together with the slot's logical size.
    const qreal dpr = devicePixelRatioF();
    for (int i = 0; i < kWarehouseSlots; ++i)
        slots_[static_cast<size_t>(i)]->setPicture(art_.item(s.inventory.cangku[static_cast<size_t>(i)],
                                                             QSize(kWarehouseSide, kWarehouseSide), dpr));
}

void WarehousePage::placeButtons(QPoint pointer) {
    // Both buttons take the wider of the two widths, so they line up as one column.
    const int width = std::max(take_out_->width(), cancel_->width());
    // Height of the pair: for example, two 30-pixel buttons and the 2-pixel gap make 62.
    const QSize box(width, take_out_->height() + kButtonGap + cancel_->height());
    // The pointer comes in global coordinates and is mapped into the page's own. The page
    // rectangle is the area the pair has to stay within.
    const QPoint at = PopupBeside(box, rect(), mapFromGlobal(pointer));
    take_out_->setGeometry(QRect(at, QSize(width, take_out_->height())));
    cancel_->setGeometry(
        QRect(at + QPoint(0, take_out_->height() + kButtonGap), QSize(width, cancel_->height())));
    // Raised so the buttons are drawn above the slots they overlap.
    take_out_->raise();
    cancel_->raise();
}

}  // namespace mochuan
