/*
 * Builds the window 统计: two level boxes in a row at the top, then two columns of thirteen
 * read-only result boxes side by side, each column ending in its run button, and a note below. The
 * constructor only lays out and names widgets. It fills in no results and connects no buttons, so
 * the boxes read "1" and "0" until other code, which finds them by object name, writes to them.
 * Each result box is named "Frm_tongji." plus an entry of kTongjiBoxNames plus a suffix: "" in the
 * character column and "2" in the monster column. That keeps the twenty-six names apart.
 */
#include "tongji_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "flat_button.h"
#include "game_style.h"
#include "qt_text.h"
#include "world/tongji.h"

namespace mochuan {
namespace {

// The captions of the thirteen result boxes, in the order of their names.
constexpr std::array<std::string_view, 13> kBoxCaptions = {
    "生命", "普攻", "外攻", "内攻", "命中", "暴击", "暴伤", "普防", "外防", "内防", "闪避", "抗暴", "减伤"};

// Starts at "1" and takes at most three characters, so the longest number it can hold is 999.
QLineEdit* LevelBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(U("1"), parent);
    box->setObjectName(name);
    box->setMaxLength(3);
    box->setFixedWidth(56);
    SetCreamBox(box);
    return box;
}

// One calculator's column: thirteen read-only boxes under a caption, and its button.
QGroupBox* Column(const char* title, std::string_view suffix, QPushButton* run, QWidget* parent) {
    auto* group = new QGroupBox(U(title), parent);
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight);
    // The captions and kTongjiBoxNames are read with the same index k. Both tables must list the
    // boxes in the same order, and kTongjiBoxNames needs at least thirteen entries.
    for (size_t k = 0; k < kBoxCaptions.size(); ++k) {
        auto* box = new QLineEdit(U("0"), group);
        box->setObjectName(U("Frm_tongji." + std::string(kTongjiBoxNames[k]) + std::string(suffix)));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setMinimumWidth(110);
        SetCreamBox(box, QColor(0xe8, 0xdc, 0xc4));  // read only
        form->addRow(U(kBoxCaptions[k]), box);
    }
    // addRow with a lone widget spans both columns of the form, so the button sits under the boxes
    // at the full width.
    form->addRow(run);
    return group;
}

}  // namespace

// The Qt::Window flag makes this frame its own top-level window while `owner` stays its parent, so
// Qt deletes it along with the owner.
TongjiWindow::TongjiWindow(QWidget* owner) : QFrame(owner, Qt::Window) {
    setObjectName("Frm_tongji");
    setWindowTitle(U("统计"));
    SetDuskGround(this, QColor(0x2b, 0x22, 0x19));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* levels = new QHBoxLayout;
    // The monster's box takes the suffix "2", the same suffix its column and its button use;
    // levelBox(true) returns this second box.
    dengji_ = LevelBox("Frm_tongji.T_dengji", this);
    dengji2_ = LevelBox("Frm_tongji.T_dengji2", this);
    levels->addWidget(new QLabel(U("人物等级"), this));
    levels->addWidget(dengji_);
    levels->addSpacing(24);
    levels->addWidget(new QLabel(U("怪物等级"), this));
    levels->addWidget(dengji2_);
    levels->addStretch();
    layout->addLayout(levels);

    character_run_ = new FlatButton(U("人物统计"), FlatButton::kRed, this);
    character_run_->setObjectName("Frm_tongji.Command1");
    monster_run_ = new FlatButton(U("怪物统计"), FlatButton::kRed, this);
    monster_run_->setObjectName("Frm_tongji.Command2");
    auto* columns = new QHBoxLayout;
    columns->addWidget(Column("人物（全身神话装备）", "", character_run_, this));
    columns->addWidget(Column("怪物", "2", monster_run_, this));
    layout->addLayout(columns);
    auto* note = new QLabel(U("每次统计取2000个样本的平均值；不改动游戏中的人物。"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    // The style is applied before adjustSize, so the window's size is worked out from the styled
    // fonts and margins.
    UseGameStyle(this, GameStyle::kDusk);
    adjustSize();
}

}  // namespace mochuan
