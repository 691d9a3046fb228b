/*
 * Builds a fixed grid of framed achievement rows, two frames per grid row, each holding a label
 * for the next target, a captioned counter label on every row but the first, and a claim button.
 * The constructor only creates, lays out and names the widgets; it sets no values and connects no
 * button. Each changing control gets an object name carrying its row index in parentheses, so it
 * can be looked up by name.
 */
#include "achievement_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "achievements/achievements.h"
#include "game_style.h"
#include "qt_text.h"

namespace mochuan {

AchievementPage::AchievementPage(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    // Row r goes to grid row r / 2, column r % 2; for example, r = 5 lands in grid row 2, column
    // 1.
    constexpr int kColumns = 2;
    for (int r = 0; r < kAchievementRows; ++r) {
        auto* frame = new QGroupBox(U(AchievementFrameCaption(r)), this);
        auto* box = new QHBoxLayout(frame);
        box->setContentsMargins(8, 1, 8, 3);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* next = new QLabel(frame);
        next->setObjectName(QStringLiteral("Lab_chengjiu(%1)").arg(r));
        SetInk(next, QColor(0x7a, 0x1a, 0x00), true);
        texts->addWidget(next);
        // Row 0 has no counter line; only rows 1 and up get the captioned counter label.
        if (r > 0) {
            auto* counter_row = new QHBoxLayout;
            counter_row->addWidget(new QLabel(U(AchievementCounterCaption(r)), frame));
            auto* counter = new QLabel(frame);
            counter->setObjectName(QStringLiteral("Lab_chengjiumiaoshu(%1)").arg(r));
            counter_row->addWidget(counter);
            counter_row->addStretch(1);
            texts->addLayout(counter_row);
        }
        box->addLayout(texts, 1);
        auto* claim = new QPushButton(U("领取奖励"), frame);
        claim->setObjectName(QStringLiteral("Cmd_chengjiu(%1)").arg(r));
        box->addWidget(claim, 0, Qt::AlignVCenter);
        grid->addWidget(frame, r / kColumns, r % kColumns);
    }
    // Lets spare height collect below the frames instead of spreading them apart; for an even
    // kAchievementRows such as 10, row 10 / 2 = 5 is the first empty row under the frames.
    grid->setRowStretch(kAchievementRows / kColumns, 1);
}

}  // namespace mochuan
