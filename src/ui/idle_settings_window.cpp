#include "idle_settings_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/kinds.h"
#include "flat_button.h"
#include "game_style.h"
#include "idle/idle_loop.h"
#include "qt_text.h"

namespace mochuan {
namespace {

// A box of two characters for a number, its text as the game shows it.
QLineEdit* NumberBox(QWidget* parent, const char* name, const char* text) {
    auto* box = new QLineEdit(U(text), parent);
    box->setObjectName(name);
    box->setMaxLength(2);
    box->setMaximumWidth(28);
    SetCreamBox(box);
    return box;
}

// A check box that is not one of the standing orders' boxes, with what it does as its tip.
QCheckBox* OwnBox(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* box = new QCheckBox(U(caption), parent);
    box->setObjectName(name);
    box->setToolTip(U(tip));
    return box;
}

// Controls side by side from the left, as one line of words to read.
QHBoxLayout* LeftRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch();
    return row;
}

}  // namespace

IdleSettingsWindow::IdleSettingsWindow(QWidget* owner) : QFrame(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("Frm_guajishezhi");
    setWindowTitle(U("挂机设置"));
    // A dark ground, so that every quality colour (white included) reads. A box is drawn by the game's
    // style, not the platform's, which would tick it in the caption's colour on white: a light rim, filled
    // in the caption's colour when ticked.
    SetDuskGround(this, QColor(0x1e, 0x18, 0x12));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    for (int b = 0; b < kBoxCount; ++b) {
        const IdleCheckInfo& info = kIdleChecks[static_cast<size_t>(b)];
        auto* c = new QCheckBox(U(info.caption), this);
        c->setObjectName(U(info.control));
        boxes_[static_cast<size_t>(b)] = c;
    }

    threshold_ = NumberBox(this, "Txt_shengming", "80");
    layout->addLayout(LeftRow({boxes_[Shengming], threshold_, new QLabel(U("%时用生命药剂"), this)}));
    auto* potions = new QGridLayout;
    potions->addWidget(boxes_[Gongjiyao], 0, 0);
    potions->addWidget(boxes_[Fangyuyao], 0, 1);
    potions->addWidget(boxes_[Jingyanyao], 1, 0);
    potions->addWidget(boxes_[Fuben], 2, 0);
    potions->addWidget(boxes_[Boss], 2, 1);
    layout->addLayout(potions);
    // Opt-in: the automatic challenges pass over fights the character would likely lose.
    QCheckBox* floor = OwnBox(this, "Chk_shenglv", "胜率低于",
                              "勾选后，估算胜率低于此值时自动Boss与自动副本暂不挑战，不花挑战卷和金币");
    layout->addLayout(
        LeftRow({floor, NumberBox(this, "Txt_shenglv", "60"), new QLabel(U("%时不自动挑战"), this)}));

    auto* sell = new QGroupBox(U("自动出售"), this);
    auto* sell_grid = new QGridLayout(sell);
    auto* smelt = new QGroupBox(U("自动熔炼"), this);
    auto* smelt_grid = new QGridLayout(smelt);
    for (int q = 0; q < 7; ++q) {
        QCheckBox* c = boxes_[static_cast<size_t>(Pinzhi0 + q)];
        SetInk(c, QColor::fromRgb(kQualities[static_cast<size_t>(q)].rgb));
        if (q < 4) {
            sell_grid->addWidget(c, q / 2, q % 2);
        } else {
            smelt_grid->addWidget(c, (q - 4) / 2, (q - 4) % 2);
        }
    }
    layout->addWidget(sell);
    layout->addWidget(smelt);
    // Opt-in: the next start plays the time the game was closed.
    QCheckBox* offline = OwnBox(this, "Chk_lixian", "离线挂机", "下次启动时补上关闭期间的挂机");
    layout->addLayout(LeftRow({offline, new QLabel(U("最多补"), this), NumberBox(this, "Txt_lixian", "12"),
                               new QLabel(U("小时"), this)}));

    save_ = new FlatButton(U("保存设置"), FlatButton::kRed, this);
    save_->setObjectName("Cmd_guajibaocun");
    layout->addWidget(save_, 0, Qt::AlignHCenter);
    UseGameStyle(this, GameStyle::kDusk);
    adjustSize();
}

}  // namespace mochuan
