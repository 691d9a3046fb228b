/*
 * Builds the skill card as a frameless tool-tip window and fills it from a SkillCardView. fill
 * sets the picture and five texts and resizes the card; showAt resizes again, moves the card to
 * the position CardPlaceOnScreen gives for its size, then shows and raises it. When the pointer
 * enters the card, the card hides.
 */
#include "skill_card_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "game_style.h"
#include "item_card_window.h"
#include "qt_text.h"

namespace mochuan {
namespace {

QLabel* Caption(const char* text, QWidget* parent) {
    auto* l = new QLabel(U(text), parent);
    l->setObjectName("caption");
    return l;
}

QLabel* Value(const char* object_name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(object_name);
    return l;
}

}  // namespace

SkillCardWindow::SkillCardWindow(QWidget* owner) : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName("Frm_jineng");
    // Shown without activation, so the window under it keeps the keyboard focus while the card is
    // up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The fixed width makes the two effect labels wrap, and adjustSize then sets the height from
    // the wrapped text.
    setFixedWidth(260);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(3);
    auto* title = new QLabel(U("技能介绍"), this);
    title->setObjectName("header");
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);

    auto* top = new QGridLayout;
    top->setHorizontalSpacing(8);
    top->setVerticalSpacing(1);
    picture_ = Value("Pic_jineng", this);
    picture_->setFixedSize(48, 48);
    mingzi_ = Value("Lab_jinengmingcheng", this);
    dengji_ = Value("Lab_jinengdengji", this);
    shulian_ = Value("Lab_shulian", this);
    // The picture spans three rows, beside the name, the level and the proficiency.
    top->addWidget(picture_, 0, 0, 3, 1, Qt::AlignTop);
    top->addWidget(mingzi_, 0, 1, 1, 2);
    top->addWidget(Caption("等级", this), 1, 1);
    top->addWidget(dengji_, 1, 2);
    top->addWidget(Caption("熟练度", this), 2, 1);
    top->addWidget(shulian_, 2, 2);
    top->setColumnStretch(2, 1);
    layout->addLayout(top);

    xiaoguo_ = Value("Lab_jinengxiaoguo", this);
    xiayiji_ = Value("Lab_xiayiji", this);
    // Each effect text goes under its caption and wraps to the card's width.
    for (auto [caption, value] : {std::pair{"当前效果：", xiaoguo_}, std::pair{"下一级：", xiayiji_}}) {
        value->setWordWrap(true);
        layout->addSpacing(3);
        layout->addWidget(Caption(caption, this));
        layout->addWidget(value);
    }

    StyleCard(this);
    SetInk(mingzi_, QColor(0xff, 0xd0, 0x40), true);
    QFont name = mingzi_->font();
    name.setPointSizeF(11);
    mingzi_->setFont(name);
    SetInk(xiaoguo_, QColor(0x90, 0xe8, 0x90));
    SetInk(xiayiji_, QColor(0xa0, 0xb8, 0xe0));
}

void SkillCardWindow::fill(const SkillCardView& v, const QPixmap& picture) {
    picture_->setPixmap(picture);
    mingzi_->setText(U(v.mingzi));
    dengji_->setText(U(v.dengji));
    shulian_->setText(U(v.shulian));
    xiaoguo_->setText(U(v.xiaoguo));
    xiayiji_->setText(U(v.xiayiji));
    // Resizes at once, so the card's height fits the new texts.
    adjustSize();
}

void SkillCardWindow::showAt(QPoint global) {
    adjustSize();
    move(CardPlaceOnScreen(global, size()));
    show();
    raise();
}

QStringList SkillCardWindow::texts() const {
    QStringList out;
    // Labels are gathered in the order findChildren returns them. Hidden labels and labels with no
    // text, such as the picture label, are left out.
    for (const QLabel* l : findChildren<QLabel*>()) {
        if (!l->isHidden() && !l->text().isEmpty()) out << l->text();
    }
    return out;
}

void SkillCardWindow::enterEvent(QEnterEvent*) {
    // Hiding when the pointer enters keeps the card from sitting under the mouse and covering the
    // icon beneath it.
    hide();
}

}  // namespace mochuan
