#include "map_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt_text.h"
#include "world/maps.h"

namespace mochuan {

MapPage::MapPage(QWidget* parent) : QWidget(parent) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (size_t k = 0; k < kMapCount; ++k) {
        auto* b = new QPushButton(U(kMaps[k].name), this);
        b->setObjectName(U(kMaps[k].button));
        b->setMinimumWidth(72);
        b->setVisible(k == 0);
        grid->addWidget(b, static_cast<int>(k / 2), static_cast<int>(k % 2));
        buttons_[k] = b;
    }
    // The captions come from the view: the idle caption, or the cooldown while it runs.
    dungeon_ = new QPushButton(QString::fromUtf8("进入副本"), this);
    dungeon_->setObjectName("Cmd_jinrufuben");
    boss_ = new QPushButton(QString::fromUtf8("挑战BOSS"), this);
    boss_->setObjectName("Cmd_tiaozhanBoss");
    auto* entries = new QHBoxLayout;
    entries->addWidget(dungeon_);
    entries->addWidget(boss_);
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addSpacing(8);
    left->addLayout(entries);
    left->addStretch();
    outer->addLayout(left);

    auto* info = new QGroupBox(QString::fromUtf8("地图信息"), this);
    auto* form = new QGridLayout(info);
    name_ = new QLabel(info);
    name_->setObjectName("Lab_ditumingcheng(0)");
    name_->setStyleSheet("QLabel { font-weight: bold; color: #8b0000; }");
    level_ = new QLabel(info);
    level_->setObjectName("Lab_ditudengji");
    drops_ = new QLabel(QString::fromUtf8("物品掉落："), info);
    drops_->setObjectName("Label1(33)");
    drops_->setWordWrap(true);
    drops_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    form->addWidget(new QLabel(QString::fromUtf8("地图名称："), info), 0, 0);
    form->addWidget(name_, 0, 1);
    form->addWidget(new QLabel(QString::fromUtf8("地图等级："), info), 1, 0);
    form->addWidget(level_, 1, 1);
    form->addWidget(drops_, 2, 0, 1, 2);
    form->setRowStretch(2, 1);
    form->setColumnStretch(1, 1);
    outer->addWidget(info, 1);
}

}  // namespace mochuan
