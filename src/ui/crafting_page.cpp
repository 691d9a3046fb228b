#include "crafting_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "game_style.h"
#include "item_art.h"
#include "item_slot.h"
#include "qt_text.h"

namespace mochuan {
namespace {

constexpr int kCraftSide = 48;

QLabel* Hint(const char* text, QWidget* parent) {
    auto* hint = new QLabel(U(text), parent);
    hint->setWordWrap(true);
    SetInk(hint, QColor(0x6a, 0x50, 0x30));
    return hint;
}

QLabel* Sign(const char* text, QWidget* parent) {
    auto* sign = new QLabel(U(text), parent);
    SetInk(sign, QColor(0x5a, 0x34, 0x10), true, 15);
    return sign;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(U(caption), parent);
    b->setObjectName(name);
    b->setMinimumWidth(80);
    return b;
}

}  // namespace

CraftingPage::CraftingPage(ItemArt& art, const GameState& s, QWidget* parent) : QWidget(parent), art_(art) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);

    // Potions: plant + plant + plant = potions, as many as the box says.
    auto* potions = new QGroupBox(U("制药"), this);
    auto* prow = new QHBoxLayout(potions);
    for (int j = 0; j < 3; ++j) {
        if (j > 0) prow->addWidget(Sign("+", potions));
        potion_inputs_[static_cast<size_t>(j)] =
            addSlot(potions, QStringLiteral("Pic_zhiyao(%1)").arg(j), U("植物"),
                    &s.workbench.zhiyao[static_cast<size_t>(j)]);
        prow->addWidget(potion_inputs_[static_cast<size_t>(j)]);
    }
    prow->addWidget(Sign("=", potions));
    potion_result_ = addSlot(potions, "Pic_chengyao", U("药剂"), &s.workbench.chengyao);
    prow->addWidget(potion_result_);
    auto* pside = new QVBoxLayout;
    auto* qrow = new QHBoxLayout;
    qrow->addWidget(new QLabel(U("数量"), potions));
    quantity_ = new QLineEdit(U("0"), potions);
    quantity_->setObjectName("Txt_zhiyao");
    quantity_->setMaximumWidth(70);
    qrow->addWidget(quantity_);
    pside->addLayout(qrow);
    pside->addWidget(Button("Cmd_zhiyao", "制作药剂", potions));
    prow->addSpacing(8);
    prow->addLayout(pside);
    prow->addStretch(1);
    outer->addWidget(potions);

    // Equipment: two or three ores or animals = one piece.
    auto* equipment = new QGroupBox(U("制装"), this);
    auto* erow = new QHBoxLayout(equipment);
    for (int j = 0; j < 3; ++j) {
        if (j > 0) erow->addWidget(Sign("+", equipment));
        equip_inputs_[static_cast<size_t>(j)] =
            addSlot(equipment, QStringLiteral("Pic_zhizhuang(%1)").arg(j), U("材料"),
                    &s.workbench.zhizhuang[static_cast<size_t>(j)]);
        erow->addWidget(equip_inputs_[static_cast<size_t>(j)]);
    }
    erow->addWidget(Sign("=", equipment));
    equip_result_ = addSlot(equipment, "Pic_chengzhuang", U("装备"), &s.workbench.chengzhuang);
    erow->addWidget(equip_result_);
    erow->addSpacing(8);
    erow->addWidget(Button("Cmd_zhizhuang", "制作装备", equipment));
    erow->addStretch(1);
    outer->addWidget(equipment);
    outer->addWidget(
        Hint("背包中的植物、矿石和动物右键“使用”放入材料栏；右键点击材料或成品取回背包。", this));

    // The smelting exchange.
    auto* smelting = new QGroupBox(U("熔炼"), this);
    auto* row = new QHBoxLayout(smelting);
    row->setSpacing(10);
    smelt_result_ = addSlot(smelting, "Pic_ronglian", U("熔炼\n物品"), &s.workbench.ronglian_wupin);
    row->addWidget(smelt_result_);
    auto* middle = new QVBoxLayout;
    auto* points_row = new QHBoxLayout;
    points_ = new QLabel(smelting);
    points_->setObjectName("Lab_ronglian");
    SetInk(points_, QColor(0x9a, 0x3a, 0x00), true);
    points_row->addWidget(new QLabel(U("熔炼值："), smelting));
    points_row->addWidget(points_);
    points_row->addStretch(1);
    middle->addLayout(points_row);
    middle->addWidget(Hint("每次熔炼消耗10000熔炼值，随机获得一件物品。右键点击物品取出。", smelting));
    row->addLayout(middle, 1);
    smelt_ = Button("Cmd_ronglian", "熔炼", smelting);
    row->addWidget(smelt_, 0, Qt::AlignVCenter);
    outer->addWidget(smelting);
    outer->addStretch(1);
}

ItemSlot* CraftingPage::addSlot(QWidget* parent, const QString& name, const QString& placeholder,
                                const ItemRecord* item) {
    auto* slot = new ItemSlot(parent, kCraftSide);
    slot->setObjectName(name);
    slot->setPlaceholder(placeholder);
    connect(slot, &ItemSlot::released, this,
            [this, item](Qt::MouseButton b, QPoint g) { emit slotReleased(item, b, g); });
    return slot;
}

void CraftingPage::refresh(const GameState& s, uint32_t areas) {
    if (!(areas & dirty::kWorkbench)) return;
    const QSize size(kCraftSide, kCraftSide);
    const qreal dpr = devicePixelRatioF();
    for (size_t j = 0; j < 3; ++j) {
        potion_inputs_[j]->setPicture(art_.item(s.workbench.zhiyao[j], size, dpr));
        equip_inputs_[j]->setPicture(art_.item(s.workbench.zhizhuang[j], size, dpr));
    }
    potion_result_->setPicture(art_.item(s.workbench.chengyao, size, dpr));
    equip_result_->setPicture(art_.item(s.workbench.chengzhuang, size, dpr));
    smelt_result_->setPicture(art_.item(s.workbench.ronglian_wupin, size, dpr));
}

}  // namespace mochuan
