/*
 * Builds and fills the item cards, borderless tooltip frames of one class. The constructor lays
 * out a picture beside the name, kind and quality, then a two-column grid of captions and values;
 * it makes the strengthening, main-stat and extra rows only for equipment and comparison cards.
 * fill writes an ItemCardView into those labels, hides rows the view leaves empty and resizes the
 * frame to fit. showAt keeps the card on the screen, while showExactly puts it where it is told.
 * StyleCard finds labels by object name, so it must run after they exist.
 */
#include "item_card_window.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QScreen>
#include <QVBoxLayout>

#include "game_style.h"
#include "screen_place.h"

namespace mochuan {
namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

const QColor kBonusInk(0x90, 0xe8, 0x90);

void Colour(QLabel* l, const QColor& c) {
    SetInk(l, c);
}

}  // namespace

// The gradient uses object coordinates, so 0 to 1 runs from the top of the card to its bottom at
// any height. A label made after this call keeps the plain ink.
void StyleCard(QFrame* card) {
    QLinearGradient ground(0, 0, 0, 1);
    ground.setCoordinateMode(QGradient::ObjectMode);
    ground.setColorAt(0, QColor(0x2a, 0x21, 0x18));
    ground.setColorAt(1, QColor(0x12, 0x0d, 0x08));
    SetBox(card, ground, QColor(0xa0, 0x80, 0x50), 2, 4);
    SetInk(card, QColor(0xe8, 0xdc, 0xc0));
    for (QLabel* l : card->findChildren<QLabel*>()) {
        if (l->objectName() == "caption") SetInk(l, QColor(0xb8, 0xa0, 0x70));
        if (l->objectName() == "header") SetInk(l, QColor(0xff, 0x80, 0x60), true);
    }
    UseGameStyle(card, GameStyle::kPaper);
}

QPoint CardPlaceOnScreen(QPoint global, QSize size) {
    return KeptOnScreen(QRect(global, size)).topLeft();
}

ItemCardWindow::ItemCardWindow(Kind kind, QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint), kind_(kind) {
    // Indexed in the enum's order Equipment, Comparison, Item. A new or reordered kind must change
    // this table too.
    static const char* const kNames[] = {"Frm_shuxing", "Frm_shuxing_duibi", "Frm_shuxing2"};
    setObjectName(kNames[static_cast<int>(kind)]);
    // The card opens without taking activation or focus from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(250);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(3);
    if (kind == Kind::Comparison) {
        auto* header = new QLabel(QString::fromUtf8("已装备"), this);
        header->setObjectName("header");
        layout->addWidget(header);
    }
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(8);
    top->setVerticalSpacing(1);
    picture_ = new QLabel(this);
    picture_->setObjectName("Img1");
    picture_->setFixedSize(48, 48);
    // The picture spans rows 0 to 2, so the name, kind and quality stack beside it.
    top->addWidget(picture_, 0, 0, 3, 1, Qt::AlignTop);
    mingzi_ = addLabel("Lab_mingzi");
    leixing_ = addLabel("Lab_leixing");
    pinzhi_ = addLabel("Lab_pinzhi");
    top->addWidget(mingzi_, 0, 1);
    top->addWidget(leixing_, 1, 1);
    top->addWidget(pinzhi_, 2, 1);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(1);
    int row = 0;
    // Item cards skip these rows: their qianghua_, main and extra labels stay null, which fill and
    // mainCaptions check.
    if (kind != Kind::Item) {
        auto* cap = new QLabel(QString::fromUtf8("强化等级"), this);
        cap->setObjectName("caption");
        qianghua_ = addLabel("Lab_qianghua");
        grid->addWidget(cap, row, 0);
        grid->addWidget(qianghua_, row++, 1);
        // The rows fall in this order on equipment: strengthening in row 0, main stats in rows 1
        // to 3, then the extras, level and price.
        for (size_t k = 0; k < 3; ++k) {
            main_name_[k] = addLabel(QStringLiteral("Lab_zhushuxing%1").arg(k));
            main_value_[k] = addLabel(QStringLiteral("Lab_zhushuju%1").arg(k));
            grid->addWidget(main_name_[k], row, 0);
            grid->addWidget(main_value_[k], row++, 1);
        }
        for (size_t r = 0; r < extra_name_.size(); ++r) {
            extra_name_[r] = addLabel(QStringLiteral("Lab_shuxing%1").arg(r));
            extra_value_[r] = addLabel(QStringLiteral("Lab_shuju%1").arg(r));
            // Hidden until fill has extras to show.
            extra_name_[r]->hide();
            extra_value_[r]->hide();
            grid->addWidget(extra_name_[r], row, 0);
            grid->addWidget(extra_value_[r], row++, 1);
        }
    }
    auto* level_cap = new QLabel(QString::fromUtf8("等级"), this);
    level_cap->setObjectName("caption");
    dengji_ = addLabel("Lab_dengji");
    grid->addWidget(level_cap, row, 0);
    grid->addWidget(dengji_, row++, 1);
    auto* price_cap = new QLabel(QString::fromUtf8("价格"), this);
    price_cap->setObjectName("caption");
    jiage_ = addLabel("Lab_jiage");
    grid->addWidget(price_cap, row, 0);
    grid->addWidget(jiage_, row++, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    miaoshu_ = addLabel("Lab_miaoshu");
    miaoshu_->setWordWrap(true);
    layout->addWidget(miaoshu_);

    // The inks set below override StyleCard's shared light ink for these labels.
    StyleCard(this);
    QFont name = mingzi_->font();
    name.setBold(true);
    name.setPointSizeF(11);
    mingzi_->setFont(name);
    if (qianghua_ != nullptr) SetInk(qianghua_, QColor(0xff, 0xd0, 0x40));
    for (size_t r = 0; r < extra_name_.size(); ++r) {
        if (extra_name_[r] == nullptr) continue;
        SetInk(extra_name_[r], kBonusInk);
        SetInk(extra_value_[r], kBonusInk);
    }
}

// Parented to the card, so the labels are deleted with it; the caller puts each label in a layout.
QLabel* ItemCardWindow::addLabel(const QString& object_name) {
    auto* l = new QLabel(this);
    l->setObjectName(object_name);
    return l;
}

void ItemCardWindow::fill(const ItemCardView& v, const QPixmap& picture) {
    picture_->setPixmap(picture);
    leixing_->setText(Q(v.leixing));  // the kind alone: "武器"
    // Without a colour, the name and quality keep the previous fill's colour (white at first), and
    // nameColour reports that colour.
    if (v.colour) {
        colour_ = QColor::fromRgb(*v.colour);
        Colour(mingzi_, colour_);
        Colour(pinzhi_, colour_);
    }
    mingzi_->setText(Q(v.mingzi));
    pinzhi_->setText(Q(v.pinzhi));
    if (qianghua_ != nullptr && v.stars) qianghua_->setText(Q(*v.stars));
    if (kind_ != Kind::Item) {
        // Without main rows the labels keep their last text and visibility. A row with an empty
        // name hides its value as well.
        if (v.main) {
            for (size_t k = 0; k < 3; ++k) {
                const CardRow& r = (*v.main)[k];
                main_name_[k]->setText(Q(r.name));
                main_value_[k]->setText(Q(r.value));
                main_name_[k]->setVisible(!r.name.empty());
                main_value_[k]->setVisible(!r.name.empty());
            }
        }
        for (size_t r = 0; r < extra_name_.size(); ++r) {
            // The first v.extra.size() rows show and the rest hide; with two extras, rows 0 and 1
            // show. Extras past kCardExtraRows are dropped.
            const bool shown = r < v.extra.size();
            if (shown) {
                extra_name_[r]->setText(Q(v.extra[r].name));
                extra_value_[r]->setText(Q(v.extra[r].value));
            }
            extra_name_[r]->setVisible(shown);
            extra_value_[r]->setVisible(shown);
        }
    }
    dengji_->setText(Q(v.dengji));
    jiage_->setText(Q(v.jiage));
    miaoshu_->setText(Q(v.miaoshu));
    miaoshu_->setVisible(!v.miaoshu.empty());
    // With the width fixed at 250, only the height changes with the rows now visible.
    adjustSize();
}

void ItemCardWindow::showAt(QPoint global) {
    // Sized first, so the screen check uses the card's real height.
    adjustSize();
    showExactly(CardPlaceOnScreen(global, size()));
}

void ItemCardWindow::showExactly(QPoint global) {
    move(global);
    show();
    raise();
}

// Item cards have null labels here and give empty strings.
std::array<std::string, 3> ItemCardWindow::mainCaptions() const {
    std::array<std::string, 3> out;
    for (size_t k = 0; k < 3; ++k) {
        if (main_name_[k] != nullptr) out[k] = main_name_[k]->text().toStdString();
    }
    return out;
}

QString ItemCardWindow::nameText() const {
    return mingzi_->text();
}
QColor ItemCardWindow::nameColour() const {
    return colour_;
}

QStringList ItemCardWindow::texts() const {
    QStringList out;
    // Labels come in the order findChildren returns them, skipping hidden and empty ones.
    for (const QLabel* l : findChildren<QLabel*>()) {
        if (!l->isHidden() && !l->text().isEmpty()) out << l->text();
    }
    return out;
}

// When the mouse enters the card it hides, so a card never stays under the pointer.
void ItemCardWindow::enterEvent(QEnterEvent*) {
    hide();
}

}  // namespace mochuan
