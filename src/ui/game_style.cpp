/*
 * Provides a proxy style with two looks, light paper and dark dusk. It redraws group boxes, tab
 * panes and tabs, styled-panel frames and, for a look with check-box colours, check boxes;
 * everything else goes to the platform style it wraps. GameStyle::Of hands out one shared instance
 * per look. UseGameStyle applies it only to group boxes, tab widgets, tab bars, check boxes and
 * the frames marked by SetBox under a root widget. The free helpers set the palette roles the
 * style reads back: SetBox stores the ground in Base, the rim in Mid and the radius in the
 * property "corner".
 */
#include "game_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace mochuan {
namespace {

// A caption stands this far from a group box's left edge.
constexpr int kTitleLeft = 8;
// A tab's caption: room beside and above it.
constexpr int kTabPadX = 12;
constexpr int kTabPadY = 4;
// A check box of the dark windows: 11 pixels inside a 2-pixel gap and a 1-pixel rim.
constexpr int kBoxInside = 11;
constexpr int kBoxGap = 2;
// 11 + 2 * (2 + 1) = 17 pixels: the inner square plus a gap and a rim on each side.
constexpr int kBoxSide = kBoxInside + 2 * (kBoxGap + 1);

// Copy of `f` with bold set as asked; passing false clears bold.
QFont Bold(QFont f, bool bold = true) {
    f.setBold(bold);
    return f;
}

// Group-box captions use the widget's font, or the application's font when there is no widget,
// made bold only when the look asks.
QFont TitleFont(const GameStyle::Look& look, const QWidget* w) {
    return Bold(w != nullptr ? w->font() : QApplication::font(), look.title_bold);
}

// Gives `w`'s palette these brushes.
void SetRoles(QWidget* w, std::initializer_list<std::pair<QPalette::ColorRole, QBrush>> roles) {
    QPalette palette = w->palette();
    // setBrush without a colour group sets the brush for every group, so active, inactive and
    // disabled states all get it.
    for (const auto& [role, brush] : roles) palette.setBrush(role, brush);
    w->setPalette(palette);
}

// A rim of `width` pixels just inside `r`, rounded by `corner`.
void DrawRim(QPainter* p, QRectF r, const QColor& colour, qreal width, qreal corner) {
    // A 1-pixel rim on a rect 100 wide is stroked from 0.5 to 99.5, so it stays within `r`.
    const qreal half = width / 2;
    p->setPen(QPen(colour, width));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(r.adjusted(half, half, -half, -half), corner, corner);
}

}  // namespace

const GameStyle::Look GameStyle::kPaper{
    .title = QColor(0x5a, 0x34, 0x10),
    .title_bold = true,
    .rim = QColor(0xb8, 0x9a, 0x6a),
    .pane = QColor(0xf7, 0xef, 0xdc),
    .tab = QColor(0xd8, 0xc4, 0x9a),
    .tab_ink = QColor(0x3a, 0x24, 0x10),
    .group_radius = 3,
    .group_top = 12,
    .group_padding = 4,
    .title_inset = 3,
};

const GameStyle::Look GameStyle::kDusk{
    .title = QColor(0xd8, 0xb8, 0x70),
    .rim = QColor(0x6a, 0x54, 0x34),
    .group_radius = 0,
    .group_top = 10,
    .group_padding = 4,
    .title_inset = 0,
    .box_rim = QColor(0xc8, 0xaa, 0x78),
    .box_hover = QColor(0xff, 0xe2, 0xa0),
    .box_ground = QColor(0x12, 0x0c, 0x06),
};

GameStyle::GameStyle(const Look& look)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), look_(look) {}

GameStyle* GameStyle::Of(const Look& look) {
    // Owned by the application, so that it outlives every widget drawn with it.
    static GameStyle* paper = nullptr;
    static GameStyle* dusk = nullptr;
    // Looks are told apart by address: only kDusk itself gets the dusk instance, and any other
    // look uses the other slot.
    GameStyle*& style = &look == &kDusk ? dusk : paper;
    if (style == nullptr) {
        style = new GameStyle(look);
        style->setParent(qApp);
    }
    return style;
}

void GameStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                              const QWidget* w) const {
    // The tab pane gets the look's pane colour and a square 1-pixel rim.
    if (pe == PE_FrameTabWidget) {
        p->fillRect(opt->rect, look_.pane);
        DrawRim(p, opt->rect, look_.rim, 1, 0);
        return;
    }
    if (pe == PE_FrameTabBarBase) return;  // the pane's rim is the base
    if (pe == PE_IndicatorCheckBox && look_.box_rim.isValid()) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The indicator is drawn kBoxSide square from the option's top-left, the same rect that
        // subElementRect returns for these looks.
        const QRect r(opt->rect.topLeft(), QSize(kBoxSide, kBoxSide));
        DrawRim(p, r, (opt->state & State_MouseOver) ? look_.box_hover : look_.box_rim, 1, 2);
        // Fills inside the gap: in the 17-pixel box an inset of 3 leaves the 11-pixel square, in
        // the text colour when checked and in the look's box ground otherwise.
        const int inset = kBoxGap + 1;
        p->fillRect(r.adjusted(inset, inset, -inset, -inset),
                    (opt->state & State_On) ? opt->palette.color(QPalette::WindowText) : look_.box_ground);
        p->restore();
        return;
    }
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

void GameStyle::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const {
    // CE_TabBarTab draws both the shape and the label; each of the other two elements draws only
    // its own part.
    if (ce == CE_TabBarTab || ce == CE_TabBarTabShape || ce == CE_TabBarTabLabel) {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(opt);
        // An option of the wrong kind draws nothing instead of going to the base style.
        if (tab == nullptr) return;
        const bool selected = (tab->state & State_Selected) != 0;
        const QRect r = tab->rect;
        if (ce != CE_TabBarTabLabel) {
            // Tabs stand on the pane's rim: no line of their own below.
            p->fillRect(r, selected ? look_.pane : look_.tab);
            p->setPen(look_.rim);
            p->drawLine(r.topLeft(), r.topRight());
            p->drawLine(r.topLeft(), r.bottomLeft());
            p->drawLine(r.topRight(), r.bottomRight());
        }
        if (ce != CE_TabBarTabShape) {
            p->save();
            p->setFont(Bold(p->font(), selected));
            p->setPen(look_.tab_ink);
            // Moved one pixel in from the top and the sides, clear of the lines drawn above.
            p->drawText(r.adjusted(1, 1, -1, 0), Qt::AlignCenter | Qt::TextShowMnemonic, tab->text);
            p->restore();
        }
        return;
    }
    if (ce == CE_ShapedFrame) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(opt);
        // Only StyledPanel frames are drawn here; other shapes fall through to the base style.
        if (frame != nullptr && frame->frameShape == QFrame::StyledPanel) {
            // The radius comes from the "corner" property set by SetBox; a missing property reads
            // as 0, which gives square corners.
            const int corner = w != nullptr ? w->property("corner").toInt() : 0;
            const QBrush ground = opt->palette.brush(QPalette::Base);
            p->save();
            p->setRenderHint(QPainter::Antialiasing, corner > 0);
            // A box made with Qt::NoBrush, like the creation window's portraits, gets only its
            // rim.
            if (ground.style() != Qt::NoBrush) {
                QPainterPath box;
                box.addRoundedRect(QRectF(opt->rect), corner, corner);
                p->fillPath(box, ground);
            }
            if (frame->lineWidth > 0)
                DrawRim(p, opt->rect, opt->palette.color(QPalette::Mid), frame->lineWidth, corner);
            p->restore();
            return;
        }
    }
    QProxyStyle::drawControl(ce, opt, p, w);
}

void GameStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                   const QWidget* w) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
    // Only group boxes are drawn here; every other complex control is passed through.
    if (cc != CC_GroupBox || box == nullptr) {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        return;
    }
    // Both rects come from this class's subControlRect, so the frame starts group_top pixels down
    // and the label sits at the top-left.
    const QRect frame = subControlRect(cc, opt, SC_GroupBoxFrame, w);
    const QRect label = subControlRect(cc, opt, SC_GroupBoxLabel, w);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, look_.group_radius > 0);
    // The rim breaks where the caption stands.
    QRegion clip(opt->rect);
    // With an empty caption the rim is drawn unbroken.
    if (!box->text.isEmpty()) clip -= label;
    p->setClipRegion(clip);
    DrawRim(p, frame, look_.rim, 1, look_.group_radius);
    // Clipping is turned off before the caption is drawn, so the hole cut for the rim does not
    // also cut the text.
    p->setClipping(false);
    if (!box->text.isEmpty()) {
        p->setFont(TitleFont(look_, w));
        p->setPen(look_.title);
        // Trimming title_inset from each side leaves the caption's width plus one space, and the
        // text is centred in it.
        p->drawText(label.adjusted(look_.title_inset, 0, -look_.title_inset, 0),
                    Qt::AlignCenter | Qt::TextShowMnemonic, box->text);
    }
    p->restore();
}

QRect GameStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                const QWidget* w) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
    if (cc != CC_GroupBox || box == nullptr) return QProxyStyle::subControlRect(cc, opt, sc, w);
    const QRect r = opt->rect;
    // The frame starts group_top pixels down: with kPaper's 12, a box 100 high at y 0 has its
    // frame starting at y 12 and 88 high.
    const QRect frame(r.left(), r.top() + look_.group_top, r.width(), r.height() - look_.group_top);
    switch (sc) {
        case SC_GroupBoxFrame:
            return frame;
        case SC_GroupBoxContents:
            // Contents sit 1 pixel inside the rim and group_padding further down: with kPaper that
            // is 12 + 1 + 4 = 17 pixels from the box's top.
            return frame.adjusted(1, 1 + look_.group_padding, -1, -1);
        case SC_GroupBoxLabel: {
            // A space's room more than the caption; the caption stands in the middle of it.
            const QFontMetrics metrics(TitleFont(look_, w));
            const int text = metrics.size(Qt::TextShowMnemonic, box->text + ' ').width();
            // Example with kPaper: if the caption plus a space measures 44 pixels, the label
            // starts 8 pixels in and is 44 + 2 * 3 = 50 wide.
            return {r.left() + kTitleLeft, r.top(), text + 2 * look_.title_inset, metrics.height()};
        }
        default:
            // Any other subcontrol, such as a checkable box's indicator, gets an empty rect.
            return {};
    }
}

QRect GameStyle::subElementRect(SubElement se, const QStyleOption* opt, const QWidget* w) const {
    if (se == SE_TabWidgetTabContents)
        return subElementRect(SE_TabWidgetTabPane, opt, w).adjusted(1, 1, -1, -1);
    if (se == SE_CheckBoxIndicator && look_.box_rim.isValid()) {
        const QRect r = opt->rect;
        // Centred vertically: in a check box 21 high, the 17-pixel indicator starts 2 pixels down.
        return {r.left(), r.top() + (r.height() - kBoxSide) / 2, kBoxSide, kBoxSide};
    }
    return QProxyStyle::subElementRect(se, opt, w);
}

QSize GameStyle::sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                                  const QWidget* w) const {
    if (ct == CT_TabBarTab) {
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(opt)) {
            // Measured in the bar's font, bold or not, so that choosing a tab moves no other.
            const QFontMetrics metrics(w != nullptr ? w->font() : QApplication::font());
            const QSize text = metrics.size(Qt::TextShowMnemonic, tab->text);
            // Example: a caption 30 by 16 gives a tab 30 + 24 + 2 = 56 wide and 16 + 8 + 1 = 25
            // high.
            return {text.width() + 2 * kTabPadX + 2, text.height() + 2 * kTabPadY + 1};
        }
    }
    if (ct == CT_CheckBox && look_.box_rim.isValid()) {
        // As high as the box or the caption, no more: the dark windows' rows stand close.
        const QSize base = QProxyStyle::sizeFromContents(ct, opt, size, w);
        // The width stays the base style's; the height is at least 17, so a 14-pixel caption still
        // gets a 17-pixel row.
        return {base.width(), std::max(kBoxSide, size.height())};
    }
    if (ct == CT_GroupBox) {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
        // The caption's width is measured without the space that the label rect adds.
        const int title = box != nullptr ? QFontMetrics(TitleFont(look_, w)).horizontalAdvance(box->text) : 0;
        // Wide enough for the caption after its 8-pixel offset, plus the two insets and a pixel of
        // rim on each side.
        return {std::max(size.width(), kTitleLeft + title + 2 * look_.title_inset + 2),
                look_.group_top + look_.group_padding + 2};
    }
    return QProxyStyle::sizeFromContents(ct, opt, size, w);
}

int GameStyle::pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const {
    switch (pm) {
        // No overlap and no shift: tabs sit side by side, the selected one does not move, and the
        // rects drawControl paints are where the tabs really stand.
        case PM_TabBarTabOverlap:
        case PM_TabBarBaseOverlap:
        case PM_TabBarTabShiftHorizontal:
        case PM_TabBarTabShiftVertical:
            return 0;
        case PM_DefaultFrameWidth:
            // A styled panel's frame width equals its line width, the width of the rim drawControl
            // strokes.
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(opt);
                frame != nullptr && frame->frameShape == QFrame::StyledPanel)
                return frame->lineWidth;
            break;
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            // A 17-pixel indicator only for looks with check-box colours; other looks keep the
            // platform's size.
            if (look_.box_rim.isValid()) return kBoxSide;
            break;
        default:
            break;
    }
    return QProxyStyle::pixelMetric(pm, opt, w);
}

void UseGameStyle(QWidget* root, const GameStyle::Look& look) {
    GameStyle* style = GameStyle::Of(look);
    // Includes the root itself; only widgets that exist at the time of the call are restyled.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // Only the boxes made by SetBox: other styled panels keep the platform's frame.
        const bool panel = w->property("corner").isValid();
        if (panel || qobject_cast<QGroupBox*>(w) != nullptr || qobject_cast<QTabWidget*>(w) != nullptr ||
            qobject_cast<QTabBar*>(w) != nullptr || qobject_cast<QCheckBox*>(w) != nullptr)
            w->setStyle(style);
    }
}

void SetDuskGround(QWidget* window, const QColor& ground) {
    // WindowText is set to a light ink so captions can be read on the dark ground.
    SetRoles(window, {{QPalette::Window, ground}, {QPalette::WindowText, QColor(0xef, 0xe2, 0xc4)}});
    // Auto-fill makes the Window colour paint even when `window` is a child widget instead of a
    // top-level window.
    window->setAutoFillBackground(true);
}

void SetCreamBox(QWidget* box, const QColor& ground) {
    SetRoles(box, {{QPalette::Base, ground}, {QPalette::Text, QColor(0x22, 0x00, 0x00)}});
}

void SetInk(QWidget* w, const QColor& colour, bool bold, int pixel_size) {
    SetRoles(w, {{QPalette::WindowText, colour}, {QPalette::Text, colour}, {QPalette::ButtonText, colour}});
    // The font is changed only when asked; a pixel_size of 0 or less keeps the inherited size.
    if (bold || pixel_size > 0) {
        QFont font = w->font();
        if (bold) font.setBold(true);
        if (pixel_size > 0) font.setPixelSize(pixel_size);
        w->setFont(font);
    }
}

void SetBox(QFrame* f, const QBrush& ground, const QColor& rim, int rim_width, int corner) {
    SetRoles(f, {{QPalette::Base, ground}, {QPalette::Mid, rim}});
    f->setFrameShape(QFrame::StyledPanel);
    f->setLineWidth(rim_width);
    // The "corner" property gives the radius to drawControl and also marks the frame for
    // UseGameStyle.
    f->setProperty("corner", corner);
}

}  // namespace mochuan
