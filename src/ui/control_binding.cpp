/*
 * Carries player input from named widgets into the game's control table, and carries the table's
 * view values back onto widgets. bind walks a widget tree, and wire connects each widget, by its
 * kind, to send. The kinds are item slot, line edit, button or window. Buttons that take right
 * clicks and windows whose close is a control go through eventFilter, using the row cached in
 * filtered_. send plays the event through SendControl and then runs `after`. show fetches the view
 * values of the dirty areas, adjusts their captions, and gives each value to its applier and to
 * every widget registered under its name.
 */
#include "control_binding.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "engine/game.h"
#include "game_style.h"
#include "hp_bar.h"
#include "item_slot.h"
#include "qt_text.h"

namespace mochuan {
namespace {

// The row and index an object name stands for, if any.
struct Named {
    const ControlRow* row = nullptr;
    int index = -1;
};

// SplitControlName splits the object name into a base and an index. A base that is not a table row
// gives a null row, which wire still registers as a view-only target.
Named RowOf(const QString& object_name) {
    const std::string name = object_name.toStdString();
    const auto [base, index] = SplitControlName(name);
    return Named{FindControl(base), index};
}

// The line with each field (fields are two spaces apart) glued into one word: a word joiner between its
// characters and a no-break space for its spaces. Digits and the unit after them ("4分") are otherwise a
// place to break a line.
std::string FieldsWhole(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // A space is a field gap only when a neighbouring character is also a space. In "经验 168/时
        // 升级", the single space after 经验 becomes U+00A0, while the two spaces before 升级 stay
        // breakable.
        const bool gap =
            line[i] == ' ' && ((i + 1 < line.size() && line[i + 1] == ' ') || (i > 0 && line[i - 1] == ' '));
        // UTF-8 continuation bytes have the top bits 10. Testing for them keeps the word joiner
        // from landing inside a multi-byte character.
        const bool starts_char = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
        // A joiner goes before each character that follows a non-space. At the start of the line,
        // after a lone space (which becomes a no-break space) and after a gap, none is added.
        if (!gap && starts_char && i > 0 && line[i - 1] != ' ') out += "\u2060";
        out += line[i] == ' ' && !gap ? std::string_view("\u00a0") : line.substr(i, 1);
    }
    return out;
}

}  // namespace

ControlBinding::ControlBinding(Game& game, std::function<void()> after, QObject* parent)
    : QObject(parent), game_(game), after_(std::move(after)) {}

void ControlBinding::bind(QWidget* root, std::initializer_list<ControlWindow> windows) {
    wire(root, windows);
    // findChildren searches recursively, so the root and then every descendant pass through wire.
    for (QWidget* w : root->findChildren<QWidget*>()) wire(w, windows);
}

void ControlBinding::bind(QAction* action) {
    const Named n = RowOf(action->objectName());
    // An action sends only clicks. A row that does not take Click leaves the action unconnected.
    if (n.row == nullptr || !n.row->Takes(ControlEvent::Click)) return;
    const std::string name(n.row->name);
    connect(action, &QAction::triggered, this, [this, name, n] { send(name, ControlEvent::Click, n.index); });
}

void ControlBinding::alsoShow(const QString& control, QWidget* widget) {
    targets_.insert(control, widget);
}

void ControlBinding::onValue(const QString& control, std::function<void(const ControlValue&)> apply) {
    appliers_.insert(control, std::move(apply));
}

void ControlBinding::wire(QWidget* w, std::initializer_list<ControlWindow> windows) {
    const QString object_name = w->objectName();
    if (object_name.isEmpty()) return;
    const Named n = RowOf(object_name);
    // A widget naming a row of a window outside `windows` is logged and listed in miswired_. It is
    // not registered as a view target either.
    if (n.row != nullptr && std::find(windows.begin(), windows.end(), n.row->window) == windows.end()) {
        qCritical("%s names a control of another window", qPrintable(object_name));
        miswired_ << object_name;
        return;
    }
    // Every named widget becomes a target, including names with no row (view-only labels).
    // targets_ is a multi-hash, so several widgets may share one name.
    targets_.insert(object_name, w);
    if (n.row == nullptr) return;
    const std::string name(n.row->name);
    const int index = n.index;
    const ControlRow& row = *n.row;

    if (auto* slot = qobject_cast<ItemSlot*>(w)) {
        // The row is captured by reference, so the table row must outlive this connection.
        connect(slot, &ItemSlot::released, this, [this, name, index, &row](Qt::MouseButton b, QPoint g) {
            last_pointer_ = g;
            // Every button other than the left one counts as a right click. For example, a
            // middle-button release sends RightClick if the row takes it.
            const ControlEvent e = b == Qt::LeftButton ? ControlEvent::Click : ControlEvent::RightClick;
            if (row.Takes(e)) send(name, e, index);
        });
        if (row.Takes(ControlEvent::DoubleClick)) {
            connect(slot, &ItemSlot::doubleClicked, this, [this, name, index](QPoint g) {
                last_pointer_ = g;
                send(name, ControlEvent::DoubleClick, index);
            });
        }
        if (row.Takes(ControlEvent::MouseMove)) {
            connect(slot, &ItemSlot::hovered, this,
                    [this, name, index](QPoint) { send(name, ControlEvent::MouseMove, index); });
        }
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (row.Takes(ControlEvent::TextChanged)) {
            // textEdited fires only for the player's typing, not for setText. So apply writing the
            // box does not echo back into the game.
            connect(edit, &QLineEdit::textEdited, this, [this, name, index](const QString& text) {
                const std::string utf8 = text.toStdString();
                send(name, ControlEvent::TextChanged, index, utf8);
            });
        }
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (row.Takes(ControlEvent::RightClick)) {
            // A button that takes the right button too answers the release of any mouse button.
            filtered_.insert(w, {n.row, index});
            // The filter handles both buttons' releases. The else-branch keeps the clicked signal
            // from also sending a Click, which would send it twice.
            button->installEventFilter(this);
        } else if (row.Takes(ControlEvent::Click)) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, name, index] { send(name, ControlEvent::Click, index); });
        }
        return;
    }
    // A window whose close box is a control.
    if (w->isWindow() && row.Takes(ControlEvent::Close)) {
        // The filter sees the window's Close event. The Close is still delivered, so the window
        // closes as usual.
        filtered_.insert(w, {n.row, index});
        w->installEventFilter(this);
    }
}

bool ControlBinding::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    const auto found = filtered_.constFind(watched);
    // The filter always returns false, so the widget still processes every event itself: the
    // button still animates and the window still closes.
    if (w == nullptr || found == filtered_.cend()) return false;
    const Named n{found->first, found->second};
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Only a release inside the widget counts. A press dragged off the button before release
        // sends nothing.
        if (w->rect().contains(me->position().toPoint())) {
            last_pointer_ = me->globalPosition().toPoint();
            const ControlEvent e =
                me->button() == Qt::LeftButton ? ControlEvent::Click : ControlEvent::RightClick;
            if (n.row->Takes(e)) send(n.row->name, e, n.index);
        }
    } else if (event->type() == QEvent::Close && w->isWindow()) {
        send(n.row->name, ControlEvent::Close, n.index);
    }
    return false;
}

void ControlBinding::send(std::string_view name, ControlEvent event, int index, std::string_view text) {
    // An event without a rule (a card shows or hides) leaves the game alone.
    const ControlRow* row = FindControl(name);
    if (row == nullptr || row->Handler(event) == nullptr) return;
    // The widget's name is a row of the table with an index in its range: the table plays it; what it did
    // shows in the state. A refusal is a widget wired wrong.
    if (auto refused = SendControl(game_, name, event, index, text)) {
        qCritical("a widget's event the table refuses: %s", refused->c_str());
        Q_ASSERT_X(false, "ControlBinding::send", refused->c_str());
        return;
    }
    if (after_) after_();
}

void ControlBinding::showZeroFor(const QString& control) {
    zero_shown_.insert(control);
}

void ControlBinding::keepFieldsWhole(const QString& control) {
    whole_fields_.insert(control);
}

void ControlBinding::show(const GameState& s, dirty::Areas areas) {
    for (ControlValue& v : ViewControls(s, areas)) {
        const QString name = U(v.name);
        // zero_shown_ is matched on the name without its index: "Lab_jinbi(0)" matches
        // "Lab_jinbi". An empty caption becomes "0", and "/100" becomes "0/100".
        if (v.caption && zero_shown_.contains(name.section('(', 0, 0))) {
            // The game's number pattern writes 0 as nothing; a player reads 0.
            if (v.caption->empty() || v.caption->front() == '/') v.caption->insert(0, "0");
        }
        // Unlike zero_shown_, whole_fields_ is matched on the full name, index included.
        if (v.caption && whole_fields_.contains(name)) *v.caption = FieldsWhole(*v.caption);
        // An applier runs before the widgets, and a name may have both an applier and widgets.
        if (auto it = appliers_.find(name); it != appliers_.end()) it.value()(v);
        // The loop walks every widget stored under the name. A QPointer whose widget was destroyed
        // reads null and is skipped.
        for (auto it = targets_.find(name); it != targets_.end() && it.key() == name; ++it) {
            if (QWidget* w = it.value()) apply(w, v);
        }
    }
}

void ControlBinding::apply(QWidget* w, const ControlValue& v) {
    if (v.caption) {
        const QString text = U(*v.caption);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(text);
        } else if (auto* bar = qobject_cast<HpBar*>(w)) {
            bar->setText(text);
        } else if (auto* slot = qobject_cast<ItemSlot*>(w)) {
            slot->setCountText(text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The box is written only when its text differs, so an unchanged value leaves the
            // player's cursor and typing alone.
            if (edit->text() != text) {
                edit->setText(text);
                // A wiped box takes the focus again, so the player types the number anew.
                if (text.isEmpty() && edit->isVisible()) edit->setFocus();
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(text);
        }
    }
    if (v.width) {
        if (auto* bar = qobject_cast<HpBar*>(w))
            bar->setRatio(v.full > 0 ? static_cast<double>(*v.width) / v.full : 0);
    }
    if (v.value) {
        // The check state is set only when it changes, so an unchanged value emits no toggled
        // signal.
        if (auto* button = qobject_cast<QAbstractButton*>(w);
            button != nullptr && button->isChecked() != *v.value)
            button->setChecked(*v.value);
    }
    if (v.colour) {
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            const QColor back = QColor::fromRgb(*v.colour);
            // A background with lightness below 0.6 counts as dark and gets bold white text.
            // Anything lighter gets regular black text.
            const bool dark = back.lightnessF() < 0.6;
            QPalette palette = button->palette();
            palette.setColor(QPalette::Button, back);
            palette.setColor(QPalette::Window, back);  // the platform's rim is drawn from it
            palette.setColor(QPalette::ButtonText, dark ? Qt::white : Qt::black);
            // Palette and font are compared first, so a value that has not changed does not
            // re-style the button.
            if (palette != button->palette()) button->setPalette(palette);
            if (button->font().bold() != dark) {
                QFont font = button->font();
                font.setBold(dark);
                button->setFont(font);
            }
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            const QColor ink = QColor::fromRgb(*v.colour);
            if (label->palette().color(QPalette::WindowText) != ink) SetInk(label, ink);
        }
    }
    // A window's visibility is never set from the view. An item slot is never hidden: it only
    // loses its count text.
    if (v.visible && !w->isWindow()) {
        if (qobject_cast<ItemSlot*>(w) != nullptr) {
            if (!*v.visible) static_cast<ItemSlot*>(w)->setCountText({});
        } else {
            w->setVisible(*v.visible);
        }
    }
}

}  // namespace mochuan
