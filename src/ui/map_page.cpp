#include "map_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "flow/win_chance.h"
#include "game_style.h"
#include "qt_text.h"
#include "world/maps.h"

namespace mochuan {

MapPage::MapPage(QWidget* parent) : QWidget(parent) {
    // The fourteen maps in two rows across the page; below them the entries to the dungeon and the boss
    // beside what the chosen map holds.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    constexpr int kColumns = (kMapCount + 1) / 2;
    for (size_t k = 0; k < kMapCount; ++k) {
        auto* b = new QPushButton(U(kMaps[k].name), this);
        b->setObjectName(U(kMaps[k].button));
        b->setMinimumWidth(56);
        b->setVisible(k == 0);
        grid->addWidget(b, static_cast<int>(k) / kColumns, static_cast<int>(k) % kColumns);
        buttons_[k] = b;
    }
    // Every column keeps its room while later maps are locked, so the open ones do not stretch.
    for (int c = 0; c < kColumns; ++c) {
        grid->setColumnStretch(c, 1);
        grid->setColumnMinimumWidth(c, 56);
    }
    outer->addLayout(grid);
    // The captions come from the view: the idle caption, or the cooldown while it runs.
    dungeon_ = new QPushButton(QString::fromUtf8("进入副本"), this);
    dungeon_->setObjectName("Cmd_jinrufuben");
    boss_ = new QPushButton(QString::fromUtf8("挑战BOSS"), this);
    boss_->setObjectName("Cmd_tiaozhanBoss");
    dungeon_chance_ = ChanceLabel(
        "shenglv_fuben", U("以当前等级、装备、技能与挂机药剂模拟 %1 次副本，按 20 波中胜出的波数估算")
                             .arg(kDungeonEstimateRuns));
    boss_chance_ = ChanceLabel(
        "shenglv_boss", U("以当前等级、装备、技能与挂机药剂模拟 %1 场Boss战估算").arg(kBossEstimateFights));
    auto* entries = new QGridLayout;
    entries->setHorizontalSpacing(6);
    entries->setVerticalSpacing(1);
    entries->addWidget(dungeon_, 0, 0);
    entries->addWidget(boss_, 0, 1);
    entries->addWidget(dungeon_chance_, 1, 0);
    entries->addWidget(boss_chance_, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(entries);
    left->addStretch();
    auto* below = new QHBoxLayout;
    below->setSpacing(8);
    below->addLayout(left);
    outer->addLayout(below, 1);

    auto* info = new QGroupBox(QString::fromUtf8("地图信息"), this);
    auto* form = new QGridLayout(info);
    name_ = new QLabel(info);
    name_->setObjectName("Lab_ditumingcheng(0)");
    SetInk(name_, QColor(0x8b, 0x00, 0x00), true);
    level_ = new QLabel(info);
    level_->setObjectName("Lab_ditudengji");
    drops_ = new QLabel(QString::fromUtf8("物品掉落："), info);
    drops_->setObjectName("Label1(33)");
    drops_->setWordWrap(true);
    drops_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    form->setVerticalSpacing(4);
    form->addWidget(new QLabel(QString::fromUtf8("地图名称："), info), 0, 0);
    form->addWidget(name_, 0, 1);
    form->addWidget(new QLabel(QString::fromUtf8("地图等级："), info), 0, 2);
    form->addWidget(level_, 0, 3);
    form->addWidget(drops_, 1, 0, 1, 4);
    form->setRowStretch(1, 1);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    below->addWidget(info, 1);
}

QLabel* MapPage::ChanceLabel(const char* name, const QString& how) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(how);
    ShowChance(label, std::nullopt);
    return label;
}

void MapPage::ShowChance(QLabel* label, std::optional<int> percent) {
    // Green where a fight is all but won, amber where it may go either way, red where it is likely lost.
    const char* colour = !percent         ? "#8a7a5c"
                         : *percent >= 80 ? "#2e7d32"
                         : *percent >= 50 ? "#b26a00"
                                          : "#b3261e";
    label->setText(percent ? U("胜率 ") + QString::number(*percent) + "%" : U("胜率 —"));
    SetInk(label, QColor(colour), false, 12);
    QFont font = label->font();
    font.setBold(percent.has_value());
    label->setFont(font);
}

}  // namespace mochuan
