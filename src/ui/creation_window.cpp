/*
 * Builds the frameless character-creation dialog: a title, a grid of four portraits, each above a
 * radio option named after its path (1 to 4), a description box and a create button. The options
 * share one QButtonGroup whose ids are the path numbers. Turning an option on writes that path's
 * description, and the constructor checks the first option so the box is filled before the dialog
 * shows. Each portrait passes its mouse releases through eventFilter to the option in its column,
 * and the button emits created with the path that gongfa reads back.
 */
#include "creation_window.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/kinds.h"
#include "flat_button.h"
#include "game_style.h"
#include "item_art.h"
#include "qt_text.h"

namespace mochuan {
namespace {

// Rim colour shared by the portrait boxes and the border that paintEvent draws.
const QColor kFrame(0x7a, 0x4a, 0x20);

// Returns a copy of `f` at `points`, so a widget's own font can be resized in one expression.
QFont PointSized(QFont f, qreal points) {
    f.setPointSizeF(points);
    return f;
}

}  // namespace

// Frameless, so the title label and the border drawn in paintEvent take the place of the window
// manager's frame.
CreationWindow::CreationWindow(ItemArt& art, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("frm_juesechuangjian");
    setWindowTitle(QString::fromUtf8("创建人物"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 20);
    layout->setSpacing(14);
    auto* title = new QLabel(QString::fromUtf8("创建人物"), this);
    title->setObjectName("title");
    title->setAlignment(Qt::AlignCenter);
    SetInk(title, QColor(0x5a, 0x2a, 0x08), true);
    QFont big = title->font();
    big.setPointSizeF(18);
    title->setFont(big);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    auto* group = new QButtonGroup(this);
    // g runs 1..4 and serves as the path number for the portrait, the caption, the group id and
    // the object names; k = g - 1 indexes the arrays, so path 3 goes to column 2 and slot 2.
    for (int g = 1; g <= 4; ++g) {
        const auto k = static_cast<size_t>(g - 1);
        auto* pic = new QLabel(this);
        pic->setObjectName(QStringLiteral("Img%1").arg(g));
        SetBox(pic, Qt::NoBrush, kFrame, 2);
        pic->setFixedSize(112, 140);
        // The picture is 4 pixels smaller than its 112x140 box on each axis, leaving room for the
        // 2-pixel rim set by SetBox just above.
        pic->setPixmap(art.portrait(g, QSize(108, 136), devicePixelRatioF()));
        pic->setAlignment(Qt::AlignCenter);
        auto* opt = new QRadioButton(U(GongfaOf(static_cast<uint8_t>(g)).word), this);
        opt->setObjectName(QStringLiteral("Opt_gongfa%1").arg(g));
        opt->setFont(PointSized(opt->font(), 11));
        // The id is the path number, which idToggled hands to the lambda below.
        group->addButton(opt, g);
        grid->addWidget(pic, 0, g - 1, Qt::AlignHCenter);
        grid->addWidget(opt, 1, g - 1, Qt::AlignHCenter);
        // Portraits are plain labels with no click signal, so the dialog watches their events in
        // eventFilter.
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
    SetBox(description_, QColor(0xff, 0xf8, 0xe8), QColor(0xc8, 0xa8, 0x78));
    description_->setMargin(8);
    SetInk(description_, QColor(0x3a, 0x20, 0x08));
    description_->setFont(PointSized(description_->font(), 11));
    layout->addWidget(description_);

    FlatButton::Look red = FlatButton::kRed;
    red.hover = QColor(0xb8, 0x50, 0x2a);
    red.corner = 4;
    red.padding = QMargins(28, 6, 28, 6);
    create_ = new FlatButton(QString::fromUtf8("创建人物"), red, this);
    create_->setObjectName("Command1");
    QFont bold = PointSized(create_->font(), 12);
    bold.setBold(true);
    create_->setFont(bold);
    // Called once every child exists, because UseGameStyle only restyles the widgets it finds
    // under the dialog at that moment; the SetBox frames above need it to get their rims.
    UseGameStyle(this, GameStyle::kPaper);
    layout->addWidget(create_, 0, Qt::AlignHCenter);

    // Only the option being turned on writes its description; the option turned off in the same
    // group is ignored.
    connect(group, &QButtonGroup::idToggled, this, [this](int g, bool on) {
        if (on) description_->setText(U(GongfaOf(static_cast<uint8_t>(g)).description));
    });
    // Checked after the connection, so the toggle also fills the description box; checked before
    // it, the box would stay empty until the player chose.
    options_[0]->setChecked(true);
    connect(create_, &QPushButton::clicked, this, [this] { emit created(gongfa()); });

    // Sizes the dialog to its layout first, because the centring below uses rect().
    adjustSize();
    // Centres on the screen's available area; with no screen the dialog keeps its position.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// A vertical cream gradient over the whole dialog, then a 3-pixel rim in the frame colour.
void CreationWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient ground(0, 0, 0, height());
    ground.setColorAt(0, QColor(0xf6, 0xec, 0xd6));
    ground.setColorAt(1, QColor(0xe2, 0xcf, 0xa6));
    p.fillRect(rect(), ground);
    p.setPen(QPen(kFrame, 3));
    // Inset by half the pen width, so the whole 3-pixel stroke falls inside the widget and is not
    // half clipped at its edges.
    p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

// Never swallows the event: once the option is checked, the event goes on to QDialog's own filter.
bool CreationWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click on a portrait chooses its path, like a click on the option below it.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (size_t k = 0; k < portraits_.size(); ++k) {
            if (watched == portraits_[k]) options_[k]->setChecked(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns the number of the first checked option, counting from 1; falls back to path 1 when no
// option is checked.
int CreationWindow::gongfa() const {
    for (int g = 1; g <= 4; ++g) {
        if (options_[static_cast<size_t>(g - 1)]->isChecked()) return g;
    }
    return 1;
}

}  // namespace mochuan
