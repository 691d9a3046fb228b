#include "message_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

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
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Dark red frame just inside the edge, dark red bold text, pink buttons.
    setStyleSheet(
        "#Dialog { background: #fff6ee; border: 3px solid #800000; }"
        "#Lab_duihua { color: #400000; background: transparent; font-weight: bold; font-size: 10.5pt; }"
        "QPushButton { background: #ffc0c0; border: 1px solid #a05050; padding: 3px 14px; min-width: 56px; }"
        "QPushButton:hover { background: #ffd4d4; }");
    label_ = new QLabel(this);
    label_->setObjectName("Lab_duihua");
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    label_->setMaximumWidth(kMaxTextWidth);
    ok_ = new QPushButton(QString::fromUtf8("确定"), this);
    ok_->setObjectName("OKButton");
    cancel_ = new QPushButton(QString::fromUtf8("取消"), this);
    cancel_->setObjectName("CancelButton");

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
    setFixedSize(kMinimumSize);
}

void MessageDialog::fitText() {
    const QString text = label_->text();
    if (text == fitted_) return;
    fitted_ = text;
    label_->ensurePolished();  // the style sheet's bold 10.5 pt is the font that is measured
    const QFontMetrics metrics(label_->font());
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = std::min(widest + 8, kMaxTextWidth);
    label_->setMinimumSize(width, label_->heightForWidth(width));
    setFixedSize(sizeHint().expandedTo(kMinimumSize));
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
    move(KeptOnScreen(QRect(o.center() - QPoint(width() / 2, height() / 2), size())).topLeft());
}

}  // namespace mochuan
