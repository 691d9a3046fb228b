/*
 * A frameless, always-on-top tool frame that shows one message with 确定 and 取消 buttons over its
 * owner window. The caller sets the label's text, then setShown(true) sizes the frame to that text
 * through fitText and centres it on the owner. fitText remembers the last text it measured, so
 * repeated calls with unchanged text do nothing. While the owner is hidden, showing is skipped.
 */
#include "message_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "flat_button.h"
#include "game_style.h"
#include "screen_place.h"

namespace mochuan {
namespace {

// The smallest window is the classic 280 x 140; a text wider than kMaxTextWidth wraps.
constexpr QSize kMinimumSize(280, 140);
constexpr int kMaxTextWidth = 420;

}  // namespace

MessageDialog::MessageDialog(QWidget* owner)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), owner_(owner) {
    setObjectName("Dialog");
    setWindowTitle(QString::fromUtf8("提示"));
    // Showing the frame does not take the keyboard focus from the owner window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Dark red frame just inside the edge, dark red bold text, pink buttons.
    SetBox(this, QColor(0xff, 0xf6, 0xee), QColor(0x80, 0x00, 0x00), 3);
    label_ = new QLabel(this);
    label_->setObjectName("Lab_duihua");
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    label_->setMaximumWidth(kMaxTextWidth);
    SetInk(label_, QColor(0x40, 0x00, 0x00), true);
    QFont text = label_->font();
    text.setPointSizeF(10.5);
    label_->setFont(text);
    const FlatButton::Look pink{.ground = QColor(0xff, 0xc0, 0xc0),
                                .hover = QColor(0xff, 0xd4, 0xd4),
                                .ink = Qt::black,
                                .rim = QColor(0xa0, 0x50, 0x50),
                                .padding = QMargins(14, 3, 14, 3),
                                .min_text_width = 56};
    ok_ = new FlatButton(QString::fromUtf8("确定"), pink, this);
    ok_->setObjectName("OKButton");
    cancel_ = new FlatButton(QString::fromUtf8("取消"), pink, this);
    cancel_->setObjectName("CancelButton");
    UseGameStyle(this, GameStyle::kPaper);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addSpacing(16);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(label_, 1);
    layout->addLayout(buttons);
    // Starts at the minimum size; fitText grows it once there is text to fit.
    setFixedSize(kMinimumSize);
}

void MessageDialog::fitText() {
    const QString text = label_->text();
    // Measuring is repeated only when the text has changed since the last fit.
    if (text == fitted_) return;
    fitted_ = text;
    const QFontMetrics metrics(label_->font());
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    // A 500 px line gives min(508, 420) = 420, so the label wraps and heightForWidth returns the
    // taller wrapped height; a 100 px line gives 108.
    const int width = std::min(widest + 8, kMaxTextWidth);
    label_->setMinimumSize(width, label_->heightForWidth(width));
    // expandedTo keeps at least 280 x 140 even for a short text.
    setFixedSize(sizeHint().expandedTo(kMinimumSize));
    // The size may have changed while shown, so the frame is centred again.
    if (isVisible()) centreOnOwner();
}

void MessageDialog::setShown(bool shown) {
    if (!shown) {
        hide();
        return;
    }
    // While the boss key hides the main window the message waits, so nothing betrays the game.
    if (owner_ != nullptr && !owner_->isVisible()) return;
    fitText();
    centreOnOwner();
    show();
    raise();
}

QString MessageDialog::text() const {
    return label_->text();
}
QString MessageDialog::okCaption() const {
    return ok_->text();
}

void MessageDialog::centreOnOwner() {
    if (owner_ == nullptr) return;
    const QRect o = owner_->frameGeometry();
    // The owner's frame centre minus half this frame's size gives the top-left, and the rectangle
    // goes through KeptOnScreen before the move.
    move(KeptOnScreen(QRect(o.center() - QPoint(width() / 2, height() / 2), size())).topLeft());
}

}  // namespace mochuan
