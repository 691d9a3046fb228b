// The game's look without style sheets. A style sheet makes every widget below it ask a style of rules that
// keeps parsed rules and drawing rules for each of them: across the main window's hundreds of slots and
// labels that cost about ten megabytes. The same look comes here from one style drawn over the platform's
// (group boxes, tab controls, framed panels, check boxes), from palettes and fonts (coloured text), and from
// FlatButton (buttons with a ground and rim of their own).
#pragma once

#include <QBrush>
#include <QColor>
#include <QProxyStyle>

class QFrame;
class QWidget;

namespace mochuan {

class GameStyle : public QProxyStyle {
  public:
    /// The colours and measures of one family of windows.
    struct Look {
        QColor title{};                 // the caption of a group box
        bool title_bold = false;        // whether that caption is bold
        QColor rim{};                   // the rim of group boxes, tab panes and tabs
        QColor pane{};                  // the ground of a tab page and of the selected tab
        QColor tab{};                   // the ground of the other tabs
        QColor tab_ink{};               // the captions of the tabs
        int group_radius = 0;           // the rounding of a group box's rim
        int group_top = 12;             // the room above a group box's rim, where its caption sits
        int group_padding = 4;          // between the rim's top and the contents
        int title_inset = 3;            // room on either side of a caption on the rim
        QColor box_rim{}, box_hover{};  // a check box's rim, and its rim under the mouse
        QColor box_ground{};            // inside an unticked check box (a ticked one takes its text's colour)
    };
    /// The light paper of the main window.
    static const Look kPaper;
    /// The dark ground of the windows 挂机设置 and 统计.
    static const Look kDusk;

    /// The one style of `look` (kPaper or kDusk), made at the first ask and kept until the program ends.
    static GameStyle* Of(const Look& look);

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                       const QWidget* w = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                     const QWidget* w = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w = nullptr) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w = nullptr) const override;
    QRect subElementRect(SubElement se, const QStyleOption* opt, const QWidget* w = nullptr) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                           const QWidget* w = nullptr) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption* opt = nullptr,
                    const QWidget* w = nullptr) const override;

  private:
    explicit GameStyle(const Look& look);

    Look look_;
};

/// Gives `root` and the group boxes, tab controls, tab bars, check boxes and boxes (SetBox) below it the
/// style of `look`.
void UseGameStyle(QWidget* root, const GameStyle::Look& look);

/// The ground and light text of a dark window: its check boxes, group boxes and labels follow.
void SetDuskGround(QWidget* window, const QColor& ground);
/// A number box of the dark windows: dark red on cream, `ground` behind it.
void SetCreamBox(QWidget* box, const QColor& ground = QColor(0xff, 0xf8, 0xe8));

/// Writes `w`'s text in `colour`, in bold if `bold`, `pixel_size` pixels high if it is not 0.
void SetInk(QWidget* w, const QColor& colour, bool bold = false, int pixel_size = 0);

/// Makes `f` a box of the styled-panel kind: `ground` inside (Qt::NoBrush for none), a rim of `rim_width`
/// pixels in `rim`, rounded by `corner`. The box is drawn by the game's style (see UseGameStyle).
void SetBox(QFrame* f, const QBrush& ground, const QColor& rim, int rim_width = 1, int corner = 0);

}  // namespace mochuan
