// Ties the window's widgets to the game's table of controls by name. A widget whose objectName is a
// control of the table ("Cmd_kaishiguaji", "Opt_shuaguai(2)", "pic_beibao(17)", the menu's "存档") sends its
// events through that row; a widget whose objectName is a control of the view ("Lab_jinbi(0)",
// "lab_shengming_now") shows what the rules set on it. Nothing else in the window runs a rule.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "controls/control_table.h"
#include "controls/control_view.h"

class QAction;
class QWidget;

namespace mochuan {

class Game;

class ControlBinding : public QObject {
    Q_OBJECT
  public:
    /// `after` runs after every command (the window repaints and reschedules its clock there).
    ControlBinding(Game& game, std::function<void()> after, QObject* parent = nullptr);

    /// Wires `root` and every widget below it by their object names to the rows of `windows`, the windows of
    /// the game that `root` holds. A widget named as a control of another window ("Command1" is 熔炼 on the
    /// item menu, 创建人物 on the creation window) is not wired, and is reported.
    void bind(QWidget* root, std::initializer_list<ControlWindow> windows);
    /// Wires a menu item by its object name.
    void bind(QAction* action);
    /// Shows the values of one more control name on `widget` too (a bar that also carries a label's text).
    void alsoShow(const QString& control, QWidget* widget);
    /// Shows the values of `control` by calling `apply` instead of on a widget.
    void onValue(const QString& control, std::function<void(const ControlValue&)> apply);

    /// Shows `control`'s numbers that the game writes as nothing when they are 0 ("", "/100") as "0".
    void showZeroFor(const QString& control);
    /// Shows `control`'s text, fields two spaces apart ("经验 168/时  升级 14时"), with each field
    /// unbreakable: a narrow label wraps between fields, never inside one.
    void keepFieldsWhole(const QString& control);

    /// Plays one event of the player through the table, then runs `after`.
    void send(std::string_view name, ControlEvent event, int index = -1, std::string_view text = {});
    /// Shows the view's values of the dirty `areas`.
    void show(const GameState& s, dirty::Areas areas);

    /// Whether a widget or an `onValue` shows the view's values of `control` ("Lab_jinbi(0)").
    [[nodiscard]] bool shows(const QString& control) const {
        return targets_.contains(control) || appliers_.contains(control);
    }

    /// The object names `bind` refused, as the control of another window.
    [[nodiscard]] const QStringList& miswired() const { return miswired_; }

    /// Where the mouse was released last over a wired control (windows open beside it).
    [[nodiscard]] QPoint lastPointer() const { return last_pointer_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void wire(QWidget* w, std::initializer_list<ControlWindow> windows);
    static void apply(QWidget* w, const ControlValue& v);

    Game& game_;
    std::function<void()> after_;
    QMultiHash<QString, QPointer<QWidget>> targets_;
    QHash<QString, std::function<void(const ControlValue&)>> appliers_;
    QSet<QString> zero_shown_;
    QSet<QString> whole_fields_;
    // The row and index of each widget that filters its own events, found once when it was wired.
    QHash<const QObject*, std::pair<const ControlRow*, int>> filtered_;
    QStringList miswired_;
    QPoint last_pointer_;
};

}  // namespace mochuan
