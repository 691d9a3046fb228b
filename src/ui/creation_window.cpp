#include "creation_window.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/kinds.h"
#include "item_art.h"
#include "qt_text.h"

namespace mochuan {

CreationWindow::CreationWindow(ItemArt& art, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("frm_juesechuangjian");
    setWindowTitle(QString::fromUtf8("创建人物"));
    setStyleSheet(
        "#frm_juesechuangjian { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f6ecd6, stop:1 "
        "#e2cfa6);"
        " border: 3px solid #7a4a20; }"
        "QLabel#title { font-size: 18pt; font-weight: bold; color: #5a2a08; }"
        "QLabel#Lab1 { font-size: 11pt; color: #3a2008; background: #fff8e8; border: 1px solid #c8a878;"
        " padding: 8px; }"
        "QLabel[portrait=\"true\"] { border: 2px solid #7a4a20; }"
        "QRadioButton { font-size: 11pt; }"
        "QPushButton#Command1 { font-size: 12pt; font-weight: bold; padding: 6px 28px; background: #a0401c;"
        " color: #fff4e0; border: 1px solid #5a2008; border-radius: 4px; }"
        "QPushButton#Command1:hover { background: #b8502a; }");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 20);
    layout->setSpacing(14);
    auto* title = new QLabel(QString::fromUtf8("创建人物"), this);
    title->setObjectName("title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    auto* group = new QButtonGroup(this);
    for (int g = 1; g <= 4; ++g) {
        const auto k = static_cast<size_t>(g - 1);
        auto* pic = new QLabel(this);
        pic->setObjectName(QStringLiteral("Img%1").arg(g));
        pic->setProperty("portrait", true);
        pic->setFixedSize(112, 140);
        pic->setPixmap(art.portrait(g, QSize(108, 136), devicePixelRatioF()));
        pic->setAlignment(Qt::AlignCenter);
        auto* opt = new QRadioButton(U(GongfaOf(static_cast<uint8_t>(g)).word), this);
        opt->setObjectName(QStringLiteral("Opt_gongfa%1").arg(g));
        group->addButton(opt, g);
        grid->addWidget(pic, 0, g - 1, Qt::AlignHCenter);
        grid->addWidget(opt, 1, g - 1, Qt::AlignHCenter);
        pic->installEventFilter(this);
        portraits_[k] = pic;
        options_[k] = opt;
    }
    layout->addLayout(grid);

    description_ = new QLabel(this);
    description_->setObjectName("Lab1");
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignCenter);
    description_->setMinimumHeight(48);
    layout->addWidget(description_);

    create_ = new QPushButton(QString::fromUtf8("创建人物"), this);
    create_->setObjectName("Command1");
    layout->addWidget(create_, 0, Qt::AlignHCenter);

    connect(group, &QButtonGroup::idToggled, this, [this](int g, bool on) {
        if (on) description_->setText(U(GongfaOf(static_cast<uint8_t>(g)).description));
    });
    options_[0]->setChecked(true);
    connect(create_, &QPushButton::clicked, this, [this] { emit created(gongfa()); });

    adjustSize();
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

bool CreationWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click on a portrait chooses its path, like a click on the option below it.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (size_t k = 0; k < portraits_.size(); ++k) {
            if (watched == portraits_[k]) options_[k]->setChecked(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

int CreationWindow::gongfa() const {
    for (int g = 1; g <= 4; ++g) {
        if (options_[static_cast<size_t>(g - 1)]->isChecked()) return g;
    }
    return 1;
}

}  // namespace mochuan
