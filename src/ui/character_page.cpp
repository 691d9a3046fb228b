/*
 * Builds the character page in three columns: caption and value label pairs with three coloured
 * bars, the worn-equipment slots, and the idle controls, which are potion slots with count labels,
 * two buttons and a group of wave-count radio buttons. `addStat` and the bar loop store the value
 * labels and bars in maps keyed by value name, and `statLabel` and `bar` look them up there.
 * `refresh` redraws only the pictures of the equipment and idle-potion slots; no text is set here.
 * Equipment hovers are re-emitted with the slot index.
 */
#include "character_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/kinds.h"
#include "game_style.h"
#include "hp_bar.h"
#include "item_art.h"
#include "item_slot.h"
#include "qt_text.h"

namespace mochuan {
namespace {

// The control that shows a panel value, by the value's name.
std::string ControlOf(const std::string& name) {
    // "shengwang" gets a lower-case prefix; every other name gets "Lab_". For example, "waigong"
    // becomes "Lab_waigong".
    if (name == "shengwang") return "lab_shengwang";
    // "jinbi" becomes "Lab_jinbi(0)", the same object name the first backpack page gives its money
    // label.
    if (name == "jinbi" || name == "yuanbao") return "Lab_" + name + "(0)";
    return "Lab_" + name;
}

// Placeholders of the idle-potion slots while they are empty.
constexpr const char* kPotionPlaceholders[kIdlePotionSlots] = {"生命\n药剂", "攻击\n药剂", "防御\n药剂",
                                                               "经验\n药剂"};

// Side of the equipment slots and of the pictures `refresh` requests for them.
constexpr int kSlotSide = 46;
const QColor kCaptionInk(0x6a, 0x50, 0x30);

}  // namespace

// Puts the caption in column `col` and the value in `col + 1`, and registers the value under
// `name`; a second call with the same name replaces the map entry.
QLabel* CharacterPage::addStat(const std::string& name, const char* caption, QGridLayout* grid, int row,
                               int col) {
    auto* cap = new QLabel(U(caption), this);
    SetInk(cap, kCaptionInk);
    auto* value = new QLabel(this);
    value->setObjectName(U(ControlOf(name)));
    value->setMinimumWidth(56);
    SetInk(value, QColor(0x1a, 0x10, 0x08), true);
    grid->addWidget(cap, row, col);
    grid->addWidget(value, row, col + 1);
    stats_[name] = value;
    return value;
}

CharacterPage::CharacterPage(ItemArt& art, QWidget* parent) : QWidget(parent), art_(art) {
    // Three columns: the panel, the worn equipment, and the idle controls, so that the page stays low enough
    // for the pages below it on a laptop's screen.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(8);
    // Created now but added to `outer` only after the equipment box, so the idle controls end up
    // in the third column.
    auto* idle = new QVBoxLayout;
    idle->setSpacing(6);

    // Left: the character panel.
    auto* panel = new QVBoxLayout;
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(8);
    top->setVerticalSpacing(3);
    // Row 0 holds the level in columns 0–1 and the other value in columns 2–3; the bars start at
    // row 1.
    addStat("dengji", "等级", top, 0, 0);
    addStat("shengwang", "声望", top, 0, 2);
    const std::pair<const char*, const char*> kBars[] = {
        {"shengming", "生命"}, {"jingyan", "经验"}, {"tili", "体力"}};
    const QColor kBarColours[] = {QColor(0xc0, 0x28, 0x28), QColor(0x2a, 0x7a, 0xc0),
                                  QColor(0x3a, 0xa0, 0x40)};
    int row = 1;
    for (size_t b = 0; b < 3; ++b) {
        auto* cap = new QLabel(U(kBars[b].second), this);
        SetInk(cap, kCaptionInk);
        auto* bar = new HpBar(kBarColours[b], this);
        // For example, "shengming" becomes the object name "lab_shengming_now"; the bar is stored
        // under the plain name.
        bar->setObjectName(U(std::string("lab_") + kBars[b].first + "_now"));
        bar->setFixedHeight(16);
        top->addWidget(cap, row, 0);
        // Each bar spans columns 1 to 3 of rows 1 to 3; `row++` moves to the next row after
        // placing the bar.
        top->addWidget(bar, row++, 1, 1, 3);
        bars_[kBars[b].first] = bar;
    }
    panel->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    const std::pair<const char*, const char*> kLeft[] = {
        {"zhaojia", "招架"}, {"tizhi", "体质"},     {"pugong", "普攻"}, {"waigong", "外攻"},
        {"neigong", "内攻"}, {"mingzhong", "命中"}, {"baoji", "暴击"},  {"baoshang", "暴伤"}};
    const std::pair<const char*, const char*> kRight[] = {
        {"neili", "内力"},   {"minjie", "敏捷"}, {"pufang", "普防"},  {"waifang", "外防"},
        {"neifang", "内防"}, {"shanbi", "闪避"}, {"kangbao", "抗暴"}, {"jianshang", "减伤"}};
    // The bound 8 matches both arrays: the left values fill columns 0–1 and the right values fill
    // columns 2–3 of rows 0–7.
    for (int r = 0; r < 8; ++r) {
        addStat(kLeft[r].first, kLeft[r].second, grid, r, 0);
        addStat(kRight[r].first, kRight[r].second, grid, r, 2);
    }
    // The money values take row 8, under the eight stat rows.
    addStat("jinbi", "金币", grid, 8, 0);
    addStat("yuanbao", "元宝", grid, 8, 2);
    // Only the value columns take spare width, so the captions stay narrow.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    panel->addLayout(grid);
    panel->addStretch();
    outer->addLayout(panel, 1);

    // Right: the worn equipment.
    auto* equip_box = new QGroupBox(U("装备"), this);
    auto* equip = new QGridLayout(equip_box);
    equip->setSpacing(4);
    // Two per row: s = 5 goes to row 2, column 1.
    for (size_t s = 0; s < kEquipSlots; ++s) {
        auto* slot = new ItemSlot(this, kSlotSide);
        slot->setObjectName(QStringLiteral("Pic_zhuangbei(%1)").arg(s));
        slot->setPlaceholder(U(kEquipSlotCaptions[s]));
        equip->addWidget(slot, static_cast<int>(s / 2), static_cast<int>(s % 2));
        // Only hovers are forwarded for equipment; the index is the equipment slot, not a backpack
        // index.
        connect(slot, &ItemSlot::hovered, this,
                [this, s](QPoint g) { emit equipmentHovered(static_cast<int>(s), g); });
        equip_[s] = slot;
    }
    outer->addWidget(equip_box, 0, Qt::AlignTop);
    outer->addLayout(idle);

    auto* potions_box = new QGroupBox(U("挂机药剂"), this);
    auto* potions = new QGridLayout(potions_box);
    potions->setSpacing(2);
    for (size_t k = 0; k < kIdlePotionSlots; ++k) {
        // 40 pixels, matching the QSize(40, 40) that `refresh` requests for these slots.
        auto* slot = new ItemSlot(this, 40);
        slot->setObjectName(QStringLiteral("Pic_guajiyao(%1)").arg(k));
        slot->setPlaceholder(U(kPotionPlaceholders[k]));
        auto* count = new QLabel(U("0"), this);
        count->setObjectName(QStringLiteral("Lab_guajiyao(%1)").arg(k));
        count->setAlignment(Qt::AlignCenter);
        // Two by two: each slot with its count under it.
        const int at_row = 2 * static_cast<int>(k / 2);
        const int at_column = static_cast<int>(k % 2);
        potions->addWidget(slot, at_row, at_column, Qt::AlignHCenter);
        potions->addWidget(count, at_row + 1, at_column);
        potion_[k] = slot;
        potion_count_[k] = count;
    }
    idle->addWidget(potions_box);

    idle_ = new QPushButton(U("开始挂机"), this);
    idle_->setObjectName("Cmd_kaishiguaji");
    settings_ = new QPushButton(U("挂机设置"), this);
    settings_->setObjectName("Cmd_guajishezhi");
    idle->addWidget(idle_);
    idle->addWidget(settings_);

    auto* wave_box = new QGroupBox(U("刷怪数量"), this);
    auto* wave = new QHBoxLayout(wave_box);
    wave_group_ = new QButtonGroup(this);
    // Three buttons labelled 1 to 3 with group ids 0 to 2; the group keeps exactly one checked.
    for (size_t k = 0; k < 3; ++k) {
        wave_[k] = new QRadioButton(QString::number(k + 1), wave_box);
        wave_[k]->setObjectName(QStringLiteral("Opt_shuaguai(%1)").arg(k));
        wave_group_->addButton(wave_[k], static_cast<int>(k));
        wave->addWidget(wave_[k]);
    }
    // The first wave count starts selected.
    wave_[0]->setChecked(true);
    idle->addWidget(wave_box);
    idle->addStretch();
}

// Null for a name `addStat` never registered.
QLabel* CharacterPage::statLabel(const std::string& name) const {
    auto it = stats_.find(name);
    return it == stats_.end() ? nullptr : it->second;
}

// Null for any name outside the three bars.
HpBar* CharacterPage::bar(const std::string& name) const {
    auto it = bars_.find(name);
    return it == bars_.end() ? nullptr : it->second;
}

void CharacterPage::refresh(const GameState& s, dirty::Areas areas) {
    // The texts come from the game's view of the controls; the page draws only the pictures.
    if (areas & dirty::kEquipment) {
        for (size_t k = 0; k < kEquipSlots; ++k) {
            const ItemRecord& it = s.inventory.zhuangbei[k];
            // Every equipment slot is redrawn, using the page's current device pixel ratio so the
            // pictures stay sharp on high-density screens.
            equip_[k]->setPicture(art_.item(it, QSize(kSlotSide, kSlotSide), devicePixelRatioF()));
        }
    }
    if (areas & dirty::kIdlePotions) {
        for (size_t k = 0; k < kIdlePotionSlots; ++k)
            potion_[k]->setPicture(art_.item(s.inventory.guajiyao[k], QSize(40, 40), devicePixelRatioF()));
    }
}

}  // namespace mochuan
