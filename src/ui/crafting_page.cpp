#include "crafting_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "item_art.h"
#include "item_slot.h"
#include "qt_text.h"

namespace mochuan {
namespace {

constexpr int kSide = 48;

}  // namespace

CraftingPage::CraftingPage(ItemArt& art, QWidget* parent) : QWidget(parent), art_(art) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);

    auto* smelting = new QGroupBox(U("熔炼"), this);
    auto* row = new QHBoxLayout(smelting);
    row->setSpacing(10);
    smelt_result_ = new ItemSlot(smelting, kSide);
    smelt_result_->setObjectName("Pic_ronglian");
    smelt_result_->setPlaceholder(U("熔炼\n物品"));
    connect(smelt_result_, &ItemSlot::released, this,
            [this](Qt::MouseButton b, QPoint g) { emit smeltResultReleased(b, g); });
    row->addWidget(smelt_result_);

    auto* middle = new QVBoxLayout;
    auto* points_row = new QHBoxLayout;
    auto* caption = new QLabel(U("熔炼值："), smelting);
    points_ = new QLabel(smelting);
    points_->setObjectName("Lab_ronglian");
    points_->setStyleSheet("QLabel { color: #9a3a00; font-weight: bold; }");
    points_row->addWidget(caption);
    points_row->addWidget(points_);
    points_row->addStretch(1);
    middle->addLayout(points_row);
    auto* hint = new QLabel(U("每次熔炼消耗10000熔炼值，随机获得一件物品。右键点击物品取出。"), smelting);
    hint->setWordWrap(true);
    hint->setStyleSheet("QLabel { color: #6a5030; }");
    middle->addWidget(hint);
    row->addLayout(middle, 1);

    smelt_ = new QPushButton(U("熔炼"), smelting);
    smelt_->setObjectName("Cmd_ronglian");
    smelt_->setMinimumWidth(72);
    row->addWidget(smelt_, 0, Qt::AlignVCenter);

    outer->addWidget(smelting);
    outer->addStretch(1);
}

void CraftingPage::refresh(const GameState& s, uint32_t areas) {
    if (!(areas & dirty::kWorkbench)) return;
    smelt_result_->setPicture(art_.item(s.ronglian_wupin, QSize(kSide, kSide), devicePixelRatioF()));
}

}  // namespace mochuan
