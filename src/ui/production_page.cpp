/*
 * Builds the production page: one group box per producer, each a four-column grid whose rows hold
 * a plot's picture, countdown, action button and harvest button. Every widget gets an object name
 * made from a kGroups entry and the plot index, so the game's view of the controls can find and
 * fill it by name. The page keeps the widget pointers in plots_, which the accessors read, and
 * draws only the plot pictures itself, through ItemArt.
 */
#include "production_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "game_style.h"
#include "item_art.h"
#include "qt_text.h"

namespace mochuan {
namespace {

// Side in pixels of a plot picture. The plot buttons take the same width, so each column is one
// picture wide.
constexpr int kPicture = 48;

// The controls of one producer as the window names its widgets, and what its buttons read before the
// game's view first fills them.
struct Group {
    const char* title;
    const char* picture;
    const char* countdown;
    const char* action;
    const char* harvest;
    const char* closed_caption;
    const char* harvest_caption;
};

// Indexed by the numeric value of Producer, since pictureControl casts it to an index, so the rows
// must stay in the enum's order.
constexpr Group kGroups[kProducerCount] = {
    {"田地", "Img_tiandi", "Lab_zhongzhitime", "Cmd_zhongzhi", "Cmd_shouhuo", "开荒", "收获"},
    {"矿山", "Img_kuangshan", "Lab_caikuangtime", "Cmd_caikuang", "Cmd_shoukuang", "开山", "收矿"},
    {"牧场", "Img_siyang", "Lab_siyangtime", "Cmd_siyang", "Cmd_chulan", "开圈", "出栏"},
};

// Forms a control name with its index in brackets: Indexed("Cmd_caikuang", 3) gives
// "Cmd_caikuang(3)".
QString Indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(i);
}

QPushButton* PlotButton(const QString& name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(U(caption), parent);
    b->setObjectName(name);
    // Low and narrow, so that four fit under the plots: two pixels above and below the caption.
    b->setFixedSize(kPicture, b->fontMetrics().height() + 7);
    return b;
}

}  // namespace

ProductionPage::ProductionPage(ItemArt& art, QWidget* parent) : QWidget(parent), art_(art) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 6, 4, 4);
    outer->setSpacing(6);
    for (int k = 0; k < kProducerCount; ++k) {
        const Group& g = kGroups[k];
        // The box is the parent of each plot's widgets, and the grid puts plot i in column i.
        auto* box = new QGroupBox(U(g.title), this);
        auto* row = new QGridLayout(box);
        row->setContentsMargins(4, 6, 4, 4);
        row->setHorizontalSpacing(4);
        row->setVerticalSpacing(3);
        for (int i = 0; i < kPlotCount; ++i) {
            PlotWidgets& w = plots_[static_cast<size_t>(k)][static_cast<size_t>(i)];
            w.picture = new QLabel(box);
            w.picture->setObjectName(Indexed(g.picture, i));
            w.picture->setFixedSize(kPicture, kPicture);
            w.picture->setFrameShape(QFrame::StyledPanel);
            w.countdown = new QLabel(U("00:00:00"), box);
            w.countdown->setObjectName(Indexed(g.countdown, i));
            w.countdown->setAlignment(Qt::AlignCenter);
            SetInk(w.countdown, QColor(0x1a, 0x5e, 0x1a), false, 10);
            // A monospace font keeps the countdown from changing width as its digits tick.
            QFont mono = w.countdown->font();
            mono.setFamilies({QStringLiteral("monospace")});
            mono.setStyleHint(QFont::Monospace);
            w.countdown->setFont(mono);
            w.action = PlotButton(Indexed(g.action, i), g.closed_caption, box);
            w.harvest = PlotButton(Indexed(g.harvest, i), g.harvest_caption, box);
            row->addWidget(w.picture, 0, i, Qt::AlignHCenter);
            row->addWidget(w.countdown, 1, i, Qt::AlignHCenter);
            row->addWidget(w.action, 2, i, Qt::AlignHCenter);
            row->addWidget(w.harvest, 3, i, Qt::AlignHCenter);
        }
        outer->addWidget(box);
    }
    auto* hint = new QLabel(
        U("种植、采矿、饲养消耗体力；加速每次花费5元宝，减少5分钟。收获前请保证背包有4个空格。"), this);
    hint->setWordWrap(true);
    // The plots set the page's width; the hint wraps within it.
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Keeps room for at least three lines, so the wrapped hint is not clipped when the page is
    // narrow.
    hint->setMinimumHeight(hint->fontMetrics().lineSpacing() * 3);
    SetInk(hint, QColor(0x6a, 0x50, 0x30));
    outer->addWidget(hint);
    // The stretch takes the spare height and keeps the boxes and the hint at the top.
    outer->addStretch(1);
}

// Only the name is built, from kGroups, so this can be called without a page.
QString ProductionPage::pictureControl(Producer p, int i) {
    return Indexed(kGroups[static_cast<size_t>(p)].picture, i);
}

// Asks ItemArt for a pixmap the size of the label's contents rectangle, which lies inside the
// StyledPanel frame, at the window's device pixel ratio so it stays sharp on high-density screens.
void ProductionPage::showPicture(Producer p, int i, std::string_view game_path) {
    QLabel* label = picture(p, i);
    label->setPixmap(art_.plot(game_path, label->contentsRect().size(), devicePixelRatioF()));
}

}  // namespace mochuan
