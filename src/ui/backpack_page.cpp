#include "backpack_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "core/stats.h"
#include "item_art.h"
#include "item_slot.h"

namespace mochuan {
namespace {

constexpr int kSide = 42;

}  // namespace

BackpackPage::BackpackPage(ItemArt& art, int first, QWidget* parent)
    : QWidget(parent), art_(art), first_(first) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);

    auto* grid_host = new QWidget;
    auto* grid = new QGridLayout(grid_host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int k = 0; k < kSlotsPerPage; ++k) {
        const int i = first + k;
        auto* slot = new ItemSlot(grid_host, kSide);
        slot->setObjectName(QStringLiteral("pic_beibao%1").arg(i));
        grid->addWidget(slot, k / kColumns, k % kColumns);
        connect(slot, &ItemSlot::released, this,
                [this, i](Qt::MouseButton b, QPoint g) { emit slotReleased(i, b, g); });
        connect(slot, &ItemSlot::hovered, this, [this, i](QPoint g) { emit slotHovered(i, g); });
        slots_[static_cast<size_t>(k)] = slot;
    }
    // A small window scrolls the grid instead of squeezing the slots.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(grid_host);
    scroll->setWidgetResizable(false);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setMinimumWidth(grid_host->sizeHint().width() + 20);
    outer->addWidget(scroll, 1);

    auto* money = new QGridLayout;
    auto* gold_cap = new QLabel(QString::fromUtf8("金币："), this);
    auto* ingot_cap = new QLabel(QString::fromUtf8("元宝："), this);
    gold_ = new QLabel(this);
    gold_->setObjectName(QStringLiteral("Lab_jinbi_%1").arg(first / kSlotsPerPage));
    ingot_ = new QLabel(this);
    ingot_->setObjectName(QStringLiteral("Lab_yuanbao_%1").arg(first / kSlotsPerPage));
    gold_->setStyleSheet("QLabel { color: #9a6a00; font-weight: bold; }");
    ingot_->setStyleSheet("QLabel { color: #b03000; font-weight: bold; }");
    money->addWidget(gold_cap, 0, 0);
    money->addWidget(gold_, 0, 1);
    money->addWidget(ingot_cap, 1, 0);
    money->addWidget(ingot_, 1, 1);
    money->setColumnStretch(1, 1);
    outer->addLayout(money);
}

void BackpackPage::refresh(const GameState& s, uint32_t areas) {
    if (areas & dirty::kBackpack) {
        const qreal dpr = devicePixelRatioF();
        for (int k = 0; k < kSlotsPerPage; ++k) {
            const int i = first_ + k;
            const auto idx = static_cast<size_t>(i);
            ItemSlot* slot = slots_[static_cast<size_t>(k)];
            if (i > s.beibao_last) {
                slot->setContent(art_.lock(QSize(kSide, kSide), dpr), {});
                continue;
            }
            const ItemRecord& it = s.beibao[idx];
            if (it.empty()) {
                slot->setContent({}, {});
                continue;
            }
            const QString count =
                it.is_equipment ? QString()
                                : QString::number(static_cast<qlonglong>(std::floor(s.beibao_count[idx])));
            slot->setContent(art_.item(it, QSize(kSide, kSide), dpr), count);
        }
    }
    if (areas & dirty::kStats) {
        gold_->setText(QString::fromStdString(FormatHash(s.jinbi)));
        ingot_->setText(QString::fromStdString(FormatHash(s.yuanbao)));
    }
}

}  // namespace mochuan
