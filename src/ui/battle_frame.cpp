#include "battle_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "battle_log_view.h"
#include "game_style.h"
#include "hp_bar.h"
#include "item_art.h"

namespace mochuan {
BattleFrame::BattleFrame(ItemArt& art, QWidget* parent)
    : QGroupBox(QString::fromUtf8("战斗窗口"), parent), art_(art) {
    setObjectName("Frame2");
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);

    // The three opponents side by side.
    auto* monsters = new QHBoxLayout;
    for (size_t k = 0; k < kMonsterSlots; ++k) {
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        picture_[k] = new QLabel(this);
        picture_[k]->setObjectName(QStringLiteral("Img_guaiwu(%1)").arg(k));
        picture_[k]->setFixedSize(kMonsterPicture, kMonsterPicture);
        picture_[k]->setAlignment(Qt::AlignCenter);
        SetBox(picture_[k], QColor(0xef, 0xe6, 0xd2), QColor(0xc8, 0xb4, 0x8c));
        caption_[k] = new QLabel(this);
        caption_[k]->setObjectName(QStringLiteral("Lab_guaiwu(%1)").arg(k));
        caption_[k]->setAlignment(Qt::AlignCenter);
        caption_[k]->setMinimumWidth(kMonsterPicture);
        SetInk(caption_[k], QColor(0x80, 0x40, 0x00), true);
        bar_[k] = new HpBar(QColor(0xc0, 0x20, 0x20), this);
        bar_[k]->setObjectName(QStringLiteral("Lab_guaiwu_now(%1)").arg(k));
        bar_[k]->setFixedHeight(10);
        box->addWidget(picture_[k], 0, Qt::AlignHCenter);
        box->addWidget(caption_[k]);
        box->addWidget(bar_[k]);
        monsters->addLayout(box);
    }
    layout->addLayout(monsters);

    // The character: portrait, path, HP bar and the current map.
    auto* hero = new QGridLayout;
    hero->setHorizontalSpacing(10);
    portrait_ = new QLabel(this);
    portrait_->setObjectName("Img_zhujue");
    portrait_->setFixedSize(kPortrait, kPortrait);
    SetBox(portrait_, Qt::NoBrush, QColor(0x80, 0x60, 0x40));
    path_ = new QLabel(this);
    path_->setObjectName("Label1(35)");
    SetInk(path_, QColor(0x5a, 0x3a, 0x1a), true);
    hero_bar_ = new HpBar(QColor(0x30, 0xa0, 0x30), this);
    hero_bar_->setObjectName("Lab_zhujue_now");
    hero_bar_->setFixedHeight(14);
    auto* map_caption = new QLabel(QString::fromUtf8("地图："), this);
    map_ = new QLabel(this);
    map_->setObjectName("Lab_ditumingcheng(1)");
    SetInk(map_, QColor(0x8b, 0x00, 0x00), true);
    auto* map_row = new QHBoxLayout;
    map_row->addWidget(map_caption);
    map_row->addWidget(map_, 1);
    hero->addWidget(portrait_, 0, 0, 4, 1);
    hero->addWidget(path_, 0, 1);
    hero->addWidget(hero_bar_, 1, 1);
    hero->addLayout(map_row, 2, 1);
    // One quiet line of figures: experience and gold an hour, time to the next level.
    auto* figures = new QLabel(this);
    figures->setObjectName("Lab_jindu");
    figures_ = figures;
    SetInk(figures, QColor(0x7a, 0x6a, 0x55), false, 11);
    hero->addWidget(figures, 3, 1);
    hero->setColumnStretch(1, 1);
    layout->addLayout(hero);

    log_ = new BattleLogView(this);
    layout->addWidget(log_, 1);
}

void BattleFrame::resizeEvent(QResizeEvent* e) {
    QGroupBox::resizeEvent(e);
    // In a narrow frame a long name or the figures take a second line rather than widening it. Only there:
    // a wrapped text is measured anew at each change, and the names change with every wave.
    const bool narrow = width() < kWideFrame;
    if (figures_->wordWrap() == narrow) return;
    figures_->setWordWrap(narrow);
    for (QLabel* caption : caption_) caption->setWordWrap(narrow);
}

void BattleFrame::refresh(const GameState& s, dirty::Areas areas) {
    // Captions, bars and the path label come from the game's view of the controls; the frame draws the
    // pictures and the log.
    if (areas & dirty::kMonsters) {
        for (size_t k = 0; k < kMonsterSlots; ++k) {
            const MonsterDisplay& m = s.screen.guaiwu_display[k];
            // The same monster keeps its picture: drawing it again would repaint it every tick.
            if (shown_monster_[k].first == m.picture && shown_monster_[k].second == m.caption) continue;
            shown_monster_[k] = {m.picture, m.caption};
            if (m.caption.empty() && m.picture.empty()) {
                picture_[k]->clear();
            } else {
                picture_[k]->setPixmap(art_.monster(m.picture, m.caption, picture_[k]->size(),
                                                    picture_[k]->devicePixelRatioF()));
            }
        }
    }
    if (areas & dirty::kStats && shown_gongfa_ != s.character.gongfa) {
        shown_gongfa_ = s.character.gongfa;
        portrait_->setPixmap(
            art_.portrait(s.character.gongfa, portrait_->size(), portrait_->devicePixelRatioF()));
    }
    if (areas & dirty::kLog) log_->sync(s.screen.battle_log);
}

}  // namespace mochuan
