/*
 * Builds the crafting page. It has a potion row of three plant slots with a quantity box, an
 * equipment row of three material slots, and a smelting box with its points label. Slots and
 * buttons get object names ("Pic_zhiyao(1)", "Cmd_zhiyao") that a ControlBinding can wire. addSlot
 * also re-emits each slot's mouse release through slotReleased, with the address of the workbench
 * record that slot shows. refresh redraws the pictures only when the workbench area is dirty.
 */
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

// The side of each crafting slot in pixels. It is also the size refresh requests from the art, so
// pictures fit their slots.
constexpr int kCraftSide = 42;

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
    // Potions and equipment on the left, each its inputs with the button under them; smelting and the help
    // on the right.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(8);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    outer->addLayout(left);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    outer->addLayout(right, 1);

    // Potions: plant + plant + plant = potions, as many as the box says.
    auto* potions = new QGroupBox(U("制药"), this);
    auto* pcolumn = new QVBoxLayout(potions);
    // The result slot is made before the input row because inputRow places it after the "=" sign.
    // The slot keeps the address of the record inside `s`, so that GameState must stay where it is
    // for as long as the page lives.
    potion_result_ = addSlot(potions, "Pic_chengyao", U("药剂"), &s.workbench.chengyao);
    pcolumn->addLayout(
        inputRow(potions, potion_inputs_, "Pic_zhiyao(%1)", U("植物"), s.workbench.zhiyao, potion_result_));
    auto* prow = new QHBoxLayout;
    prow->addWidget(new QLabel(U("数量"), potions));
    // The object name Txt_zhiyao ties the box to the table. Its text starts as "0" until the view
    // writes it.
    quantity_ = new QLineEdit(U("0"), potions);
    quantity_->setObjectName("Txt_zhiyao");
    quantity_->setMaximumWidth(70);
    prow->addWidget(quantity_);
    prow->addStretch(1);
    prow->addWidget(Button("Cmd_zhiyao", "制作药剂", potions));
    pcolumn->addLayout(prow);
    left->addWidget(potions);

    // Equipment: two or three ores or animals = one piece.
    auto* equipment = new QGroupBox(U("制装"), this);
    auto* ecolumn = new QVBoxLayout(equipment);
    equip_result_ = addSlot(equipment, "Pic_chengzhuang", U("装备"), &s.workbench.chengzhuang);
    ecolumn->addLayout(inputRow(equipment, equip_inputs_, "Pic_zhizhuang(%1)", U("材料"),
                                s.workbench.zhizhuang, equip_result_));
    ecolumn->addWidget(Button("Cmd_zhizhuang", "制作装备", equipment), 0, Qt::AlignRight);
    left->addWidget(equipment);
    left->addStretch(1);

    // The smelting exchange.
    auto* smelting = new QGroupBox(U("熔炼"), this);
    auto* scolumn = new QVBoxLayout(smelting);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // The line break sets the placeholder on two lines inside the small slot.
    smelt_result_ = addSlot(smelting, "Pic_ronglian", U("熔炼\n物品"), &s.workbench.ronglian_wupin);
    row->addWidget(smelt_result_);
    auto* middle = new QVBoxLayout;
    auto* points_row = new QHBoxLayout;
    points_ = new QLabel(smelting);
    // Lab_ronglian starts empty. Its caption comes from the view values bound to that name.
    points_->setObjectName("Lab_ronglian");
    SetInk(points_, QColor(0x9a, 0x3a, 0x00), true);
    points_row->addWidget(new QLabel(U("熔炼值："), smelting));
    points_row->addWidget(points_);
    points_row->addStretch(1);
    middle->addLayout(points_row);
    smelt_ = Button("Cmd_ronglian", "熔炼", smelting);
    middle->addWidget(smelt_, 0, Qt::AlignLeft);
    row->addLayout(middle, 1);
    scolumn->addLayout(row);
    scolumn->addWidget(Hint("每次熔炼消耗10000熔炼值，随机获得一件物品。右键点击物品取出。", smelting));
    right->addWidget(smelting);
    right->addWidget(
        Hint("背包中的植物、矿石和动物右键“使用”放入材料栏；右键点击材料或成品取回背包。", this));
    right->addStretch(1);
}

QHBoxLayout* CraftingPage::inputRow(QWidget* box, std::array<ItemSlot*, 3>& inputs, const char* name,
                                    const QString& placeholder, const std::array<ItemRecord, 3>& items,
                                    ItemSlot* result) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (size_t j = 0; j < 3; ++j) {
        if (j > 0) row->addWidget(Sign("+", box));
        // Each input slot carries the address of its own record, items[j], in its release signal.
        inputs[j] = addSlot(box, QString::fromLatin1(name).arg(j), placeholder, &items[j]);
        row->addWidget(inputs[j]);
    }
    row->addWidget(Sign("=", box));
    row->addWidget(result);
    row->addStretch(1);
    return row;
}

ItemSlot* CraftingPage::addSlot(QWidget* parent, const QString& name, const QString& placeholder,
                                const ItemRecord* item) {
    auto* slot = new ItemSlot(parent, kCraftSide);
    slot->setObjectName(name);
    slot->setPlaceholder(placeholder);
    // The lambda captures only the record pointer, so every release reports which workbench record
    // was clicked.
    connect(slot, &ItemSlot::released, this,
            [this, item](Qt::MouseButton b, QPoint g) { emit slotReleased(item, b, g); });
    return slot;
}

void CraftingPage::refresh(const GameState& s, dirty::Areas areas) {
    // Other dirty areas leave this page alone, because nothing it draws depends on them.
    if (!(areas & dirty::kWorkbench)) return;
    const QSize size(kCraftSide, kCraftSide);
    // The device pixel ratio is passed to the art together with the logical size of each slot.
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
