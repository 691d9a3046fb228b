/*
 * Builds the enhancement page: a group box with the piece slot, a plus sign, the lucky-stone slot,
 * the star label, the enhance button and a hidden result label, beside a framed help panel. At
 * construction each slot is bound to the address of its record in the workbench of the given
 * state, and it reports mouse releases as slotReleased with that record. refresh redraws only the
 * two slot pictures, and only when the workbench area is dirty. The star, result and help texts
 * are set through the getters.
 */
#include "enhancement_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "game_style.h"
#include "item_art.h"
#include "item_slot.h"
#include "qt_text.h"

namespace mochuan {
namespace {

// Pixel sides of the piece and lucky-stone slots; refresh asks ItemArt for pictures of the same
// sizes.
constexpr int kPieceSide = 64;
constexpr int kLuckySide = 48;

}  // namespace

EnhancementPage::EnhancementPage(ItemArt& art, const GameState& s, QWidget* parent)
    : QWidget(parent), art_(art) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(10);

    // The forge: the piece, the lucky stones beside it, the button and the result under them.
    auto* forge = new QGroupBox(U("装备强化"), this);
    auto* grid = new QGridLayout(forge);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    // The slot's releases carry the record's address, so `s` must outlive the page and its
    // workbench records must stay where they are.
    piece_ = addSlot(forge, "Pic_qianghua", "装备", kPieceSide, &s.workbench.qianghua_zhuangbei);
    grid->addWidget(piece_, 0, 0, Qt::AlignCenter);
    auto* plus = new QLabel(U("+"), forge);
    SetInk(plus, QColor(0x5a, 0x34, 0x10), true, 15);
    grid->addWidget(plus, 0, 1, Qt::AlignCenter);
    lucky_ = addSlot(forge, "Pic_xingyunshi", "幸运石", kLuckySide, &s.workbench.xingyunshi);
    grid->addWidget(lucky_, 0, 2, Qt::AlignCenter);

    stars_ = new QLabel(forge);
    stars_->setObjectName("Label1(45)");
    stars_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetInk(stars_, QColor(0x9a, 0x3a, 0x00), true, 14);
    stars_->setMinimumHeight(stars_->fontMetrics().height() + 4);
    // The stars sit under the piece slot in column 0; the minimum height keeps the row from
    // collapsing while the label is empty.
    grid->addWidget(stars_, 1, 0);

    enhance_ = new QPushButton(U("装备强化"), forge);
    enhance_->setObjectName("Command2(1)");
    enhance_->setMinimumWidth(110);
    // Spans all three columns, so the button is centred under the piece, the plus sign and the
    // lucky stone together.
    grid->addWidget(enhance_, 2, 0, 1, 3, Qt::AlignHCenter);

    // The result blinks: it keeps its room while hidden, so nothing around it jumps.
    result_ = new QLabel(forge);
    result_->setObjectName("Label1(41)");
    result_->setAlignment(Qt::AlignCenter);
    QFont big = result_->font();
    big.setBold(true);
    big.setPixelSize(20);
    result_->setFont(big);
    result_->setMinimumHeight(QFontMetrics(big).height() + 6);
    QSizePolicy keep = result_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    result_->setSizePolicy(keep);
    result_->hide();
    grid->addWidget(result_, 3, 0, 1, 3);
    // The stretch row below the result takes any extra height, so the forge's contents stay packed
    // at the top.
    grid->setRowStretch(4, 1);
    // Stretch 0 against the notes' 1: when the page grows wider, only the help panel widens.
    outer->addWidget(forge, 0);

    auto* notes = new QFrame(this);
    notes->setObjectName("notes");
    SetBox(notes, QColor(0xfb, 0xf5, 0xe6), QColor(0xb8, 0x9a, 0x6a), 1, 3);
    auto* notes_layout = new QVBoxLayout(notes);
    help_ = new QLabel(notes);
    help_->setObjectName("Label1(46)");
    help_->setWordWrap(true);
    help_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    SetInk(help_, QColor(0x3a, 0x24, 0x10));
    notes_layout->addWidget(help_);
    // A narrow window scrolls the page rather than squeeze the help into a column of a few characters.
    notes->setMinimumWidth(260);
    notes_layout->addStretch(1);
    outer->addWidget(notes, 1);
}

// The lambda captures `item`, the record's address, and adds it to each release, because the slot
// itself does not know which record it shows.
ItemSlot* EnhancementPage::addSlot(QWidget* parent, const char* name, const char* placeholder, int side,
                                   const ItemRecord* item) {
    auto* slot = new ItemSlot(parent, side);
    slot->setObjectName(name);
    slot->setPlaceholder(U(placeholder));
    connect(slot, &ItemSlot::released, this,
            [this, item](Qt::MouseButton b, QPoint g) { emit slotReleased(item, b, g); });
    return slot;
}

void EnhancementPage::refresh(const GameState& s, dirty::Areas areas) {
    // Only the workbench area affects the two pictures, so refreshes for other dirty areas leave
    // them as they are.
    if (!(areas & dirty::kWorkbench)) return;
    // Read on each refresh, so the pictures follow the pixel ratio of the screen the page is on
    // now.
    const qreal dpr = devicePixelRatioF();
    piece_->setPicture(art_.item(s.workbench.qianghua_zhuangbei, QSize(kPieceSide, kPieceSide), dpr));
    lucky_->setPicture(art_.item(s.workbench.xingyunshi, QSize(kLuckySide, kLuckySide), dpr));
}

}  // namespace mochuan
