/*
 * Builds one page of backpack slots that starts at backpack index `first`, with a red cooldown
 * line laid over the slot grid and the money labels below it. Each slot's mouse signals are
 * re-emitted with the absolute backpack index. `refresh` redraws the slot pictures when the
 * backpack area is dirty and records which slot the potion was drunk from. `showCooldownLine`
 * later uses that record to place the line, so the line follows the slot from the last backpack
 * refresh.
 */
#include "backpack_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "game_style.h"
#include "item_art.h"
#include "item_slot.h"

namespace mochuan {
namespace {

// Side in pixels of each slot, and of the pictures `refresh` asks the art for, so the pictures
// match the slots.
constexpr int kBackpackSide = 42;
// Height in pixels of the cooldown line.
constexpr int kCooldownThickness = 4;

}  // namespace

BackpackPage::BackpackPage(ItemArt& art, int first, QWidget* parent)
    : QWidget(parent), art_(art), first_(first) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);

    grid_ = new QWidget(this);
    // The cooldown line is a child of this same grid widget, so a slot's geometry can be used as
    // the line's position without any mapping.
    QWidget* grid_host = grid_;
    auto* grid = new QGridLayout(grid_host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int k = 0; k < kSlotsPerPage; ++k) {
        // Absolute backpack index: on the page with first = 60, k = 0 gives i = 60. The lambdas
        // capture it, so the page's signals carry backpack indexes, not page positions.
        const int i = first + k;
        auto* slot = new ItemSlot(grid_host, kBackpackSide);
        slot->setObjectName(QStringLiteral("pic_beibao(%1)").arg(i));
        // Five across: k = 7 goes to row 1, column 2.
        grid->addWidget(slot, k / kColumns, k % kColumns);
        connect(slot, &ItemSlot::released, this,
                [this, i](Qt::MouseButton b, QPoint g) { emit slotReleased(i, b, g); });
        connect(slot, &ItemSlot::hovered, this, [this, i](QPoint g) { emit slotHovered(i, g); });
        connect(slot, &ItemSlot::doubleClicked, this, [this, i](QPoint) { emit slotDoubleClicked(i); });
        // `slots_` is indexed by page position; `slot(i)` subtracts `first_` to get back to it.
        slots_[static_cast<size_t>(k)] = slot;
    }
    cooldown_ = new QFrame(grid_host);
    cooldown_->setObjectName("cooldownLine");
    // Lets clicks and hovers over the line reach the slot beneath it.
    cooldown_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Bright red in a dark rim, so that it reads on the red tiles of the HP potions too.
    SetBox(cooldown_, QColor(0xff, 0x30, 0x30), QColor(0x30, 0x00, 0x00));
    cooldown_->hide();
    outer->addWidget(grid_host, 0, Qt::AlignHCenter | Qt::AlignTop);
    outer->addStretch(1);

    auto* money = new QGridLayout;
    auto* gold_cap = new QLabel(QString::fromUtf8("金币："), this);
    auto* ingot_cap = new QLabel(QString::fromUtf8("元宝："), this);
    gold_ = new QLabel(this);
    // 0 on the first page and 1 on the second, since `first` is 0 or 60.
    gold_->setObjectName(QStringLiteral("Lab_jinbi(%1)").arg(first / kSlotsPerPage));
    ingot_ = new QLabel(this);
    ingot_->setObjectName(QStringLiteral("Lab_yuanbao(%1)").arg(first / kSlotsPerPage));
    SetInk(gold_, QColor(0x9a, 0x6a, 0x00), true);
    SetInk(ingot_, QColor(0xb0, 0x30, 0x00), true);
    money->addWidget(gold_cap, 0, 0);
    money->addWidget(gold_, 0, 1);
    money->addWidget(ingot_cap, 1, 0);
    money->addWidget(ingot_, 1, 1);
    money->setColumnStretch(1, 1);
    // Only the first page has the sort button; on the other page `sort_` stays null.
    if (first == 0) {
        sort_ = new QPushButton(QString::fromUtf8("整理"), this);
        sort_->setObjectName("Cmd_zhengli");
        sort_->setMinimumWidth(64);
        // Spans both money rows, in the third column.
        money->addWidget(sort_, 0, 2, 2, 1, Qt::AlignVCenter);
    }
    outer->addLayout(money);
}

void BackpackPage::refresh(const GameState& s, dirty::Areas areas) {
    // The counts and the currencies come from the game's view of the controls; the page draws the pictures.
    if (!(areas & dirty::kBackpack)) return;
    cooldown_slot_ = s.fight.chiyao_slot;
    const qreal dpr = devicePixelRatioF();
    for (int k = 0; k < kSlotsPerPage; ++k) {
        const int i = first_ + k;
        ItemSlot* slot = slots_[static_cast<size_t>(k)];
        // Indexes past `beibao_last` show the lock picture; with beibao_last = 75 on the page that
        // starts at 60, k = 0..15 show items and k = 16..59 show locks.
        if (i > s.inventory.beibao_last) {
            slot->setPicture(art_.lock(QSize(kBackpackSide, kBackpackSide), dpr));
        } else {
            slot->setPicture(art_.item(s.inventory.beibao[static_cast<size_t>(i)],
                                       QSize(kBackpackSide, kBackpackSide), dpr));
        }
    }
}

void BackpackPage::showCooldownLine(bool shown, double part) {
    // Page-relative position of the slot drunk from; a slot on the other page gives k < 0 or k >=
    // 60, and the line hides.
    const int k = cooldown_slot_ - first_;
    if (!shown || k < 0 || k >= kSlotsPerPage) {
        cooldown_->hide();
        return;
    }
    // Along the bottom edge of the slot, from its left; a full line is the slot's width less its frame.
    const QRect g = slots_[static_cast<size_t>(k)]->geometry();
    // For a 42-pixel-wide slot, full = 40; part 0.5 gives 20, and part 1.3 is clamped to 1, which
    // gives 40.
    const int full = g.width() - 2;
    const int length = static_cast<int>(std::lround(std::clamp(part, 0.0, 1.0) * full));
    // Starts one pixel in from the left edge and ends just above the slot's bottom pixel row.
    cooldown_->setGeometry(g.left() + 1, g.bottom() - kCooldownThickness, length, kCooldownThickness);
    // A zero length, from part 0 or a very small part, hides the line rather than leaving an empty
    // frame.
    cooldown_->setVisible(length > 0);
    // Keeps the line drawn above its sibling slots.
    cooldown_->raise();
}

QRect BackpackPage::slotArea() const {
    // The grid's rectangle in the page's coordinates.
    return grid_->geometry();
}

}  // namespace mochuan
