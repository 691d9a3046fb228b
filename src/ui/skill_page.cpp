/*
 * Builds the skill page: sixteen learnt-skill slots, four martial paths by four kinds, each with a
 * level label, and a box of combat slots, each with the name of the skill it holds. Every slot and
 * level label is named with its index for the game's view of the controls, which fills the level
 * texts. refresh only draws the pictures and the combat names, and only when the skills area is
 * dirty. Pictures come from ItemArt, and a skill below level one shows a faded copy, cached per
 * skill in faded_.
 */
#include "skill_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/kinds.h"
#include "game_style.h"
#include "item_art.h"
#include "item_slot.h"
#include "qt_text.h"

namespace mochuan {
namespace {

constexpr int kSkillSide = 44;
// Path row g, from 1 to 4, is drawn in kPathInk[g].
constexpr QRgb kPathInk[5] = {0x404040, 0x6a4a18, 0x8a2418, 0x1f4a70, 0x4a2f78};
constexpr const char* kKinds[4] = {"攻击", "防御", "群攻", "被动"};

// A skill not yet learnt shows faded.
QPixmap Faded(const QPixmap& picture) {
    // A premultiplied ARGB image that starts transparent, so the faded icon keeps its transparent
    // edges.
    QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(picture.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(0.4);
    p.drawPixmap(0, 0, picture);
    p.end();
    return QPixmap::fromImage(out.copy());  // without the engine that painted it
}

QLabel* Small(const QString& text, QWidget* parent, QRgb ink, bool bold = false) {
    auto* l = new QLabel(text, parent);
    SetInk(l, QColor::fromRgb(ink), bold);
    return l;
}

}  // namespace

SkillPage::SkillPage(ItemArt& art, QWidget* parent) : QWidget(parent), art_(art) {
    // The skills on the left, the two combat slots beside them.
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(8);

    // The two combat slots, each with the name and level of the skill it holds.
    auto* equipped = new QGroupBox(U("已装备技能"), this);
    auto* slot_column = new QVBoxLayout(equipped);
    slot_column->setSpacing(12);
    for (int k = 0; k < kCombatSkillSlots; ++k) {
        const auto at = static_cast<size_t>(k);
        auto* slot = new ItemSlot(equipped, kSkillSide);
        slot->setObjectName(QStringLiteral("Pic_zhandoujineng(%1)").arg(k));
        // The placeholder is the text for an empty slot. Every slot after the first reads 技能二.
        slot->setPlaceholder(k == 0 ? U("技能一") : U("技能二"));
        slot->setToolTip(U("右键点击卸下技能"));
        auto* text = new QGridLayout;
        text->setVerticalSpacing(2);
        combat_names_[at] = Small(U("未装备"), equipped, 0x3a2410, true);
        combat_captions_[at] = Small(U("等级"), equipped, 0x6a5030);
        // Starts empty and hidden, like its caption.
        combat_levels_[at] = Small({}, equipped, 0x1a1008, true);
        combat_levels_[at]->setObjectName(QStringLiteral("Lab_zhandoujineng(%1)").arg(k));
        combat_levels_[at]->hide();
        combat_captions_[at]->hide();
        text->addWidget(combat_names_[at], 0, 0, 1, 2);
        text->addWidget(combat_captions_[at], 1, 0);
        text->addWidget(combat_levels_[at], 1, 1);
        text->setColumnStretch(1, 1);
        auto* slot_row = new QHBoxLayout;
        slot_row->setSpacing(6);
        slot_row->addWidget(slot);
        slot_row->addLayout(text);
        slot_column->addLayout(slot_row);
        combat_[at] = slot;
    }
    slot_column->addStretch();

    // One row a martial path, in the order attack, defence, area, passive.
    auto* learnt = new QGroupBox(U("技能"), this);
    auto* grid = new QGridLayout(learnt);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    for (int k = 0; k < 4; ++k) {
        auto* kind = Small(U(kKinds[k]), learnt, 0x8a7050);
        grid->addWidget(kind, 0, 1 + k, Qt::AlignHCenter);
    }
    for (int g = 1; g <= 4; ++g) {
        auto* path = Small(U(GongfaOf(static_cast<uint8_t>(g)).word), learnt, kPathInk[g], true);
        grid->addWidget(path, g, 0);
        for (int k = 0; k < 4; ++k) {
            // Cells run path by path: path 2, kind 3 is skill 7, named Pic_jineng(7) and
            // Lab_jineng(7).
            const int i = 4 * (g - 1) + k;
            const auto at = static_cast<size_t>(i);
            // The icon carries the name; under it the level.
            auto* cell = new QVBoxLayout;
            cell->setSpacing(2);
            auto* slot = new ItemSlot(learnt, kSkillSide);
            slot->setObjectName(QStringLiteral("Pic_jineng(%1)").arg(i));
            auto* level_row = new QHBoxLayout;
            level_row->setSpacing(3);
            level_row->addStretch();
            level_row->addWidget(Small(U("等级"), learnt, 0x6a5030));
            levels_[at] = Small(U("0"), learnt, 0x1a1008, true);
            levels_[at]->setObjectName(QStringLiteral("Lab_jineng(%1)").arg(i));
            level_row->addWidget(levels_[at]);
            level_row->addStretch();
            cell->addWidget(slot, 0, Qt::AlignHCenter);
            cell->addLayout(level_row);
            grid->addLayout(cell, g, 1 + k);
            skills_[at] = slot;
        }
    }
    // The learnt box is added first, so the skills sit left of the combat slots. Both are aligned
    // to the top, and the stretch takes the spare width.
    page->addWidget(learnt, 0, Qt::AlignTop);
    page->addWidget(equipped, 0, Qt::AlignTop);
    page->addStretch();
}

void SkillPage::refresh(const GameState& s, dirty::Areas areas) {
    // The levels come from the game's view of the controls; the page draws the pictures and the names.
    if (!(areas & dirty::kSkills)) return;
    const qreal dpr = devicePixelRatioF();
    const QSize size(kSkillSide, kSkillSide);
    for (int i = 0; i < kSkillCount; ++i) {
        const auto at = static_cast<size_t>(i);
        const QPixmap icon = art_.skill(i, size, dpr);
        // A learnt skill shows its plain icon, which is fetched on each refresh.
        if (s.skills.jineng[at].dengji >= 1) {
            skills_[at]->setPicture(icon);
            continue;
        }
        // The faded copy is remade only when none exists yet or the pixel ratio of the icon has
        // changed.
        if (faded_[at].isNull() || faded_[at].devicePixelRatio() != icon.devicePixelRatio())
            faded_[at] = Faded(icon);
        skills_[at]->setPicture(faded_[at]);
    }
    for (int k = 0; k < kCombatSkillSlots; ++k) {
        const auto at = static_cast<size_t>(k);
        const SkillRecord& slot = s.fight.zhandoujineng[at];
        // SkillIndex yields no index for an empty or unknown name, and the slot then shows no
        // picture.
        const auto skill = SkillIndex(slot.mingzi);
        combat_[at]->setPicture(skill ? art_.skill(*skill, size, dpr) : QPixmap());
        combat_names_[at]->setText(slot.mingzi.empty() ? U("未装备") : U(slot.mingzi));
        // The 等级 caption shows only while the slot holds a skill.
        combat_captions_[at]->setVisible(!slot.mingzi.empty());
    }
}

}  // namespace mochuan
