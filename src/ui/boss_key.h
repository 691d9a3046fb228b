// The boss key ALT+1: hides the main window and shows it again, system-wide where the platform allows.
// Each platform implements this one small interface (X11 here; Windows would use RegisterHotKey and
// WM_HOTKEY in a QAbstractNativeEventFilter for "windows_generic_MSG"); elsewhere an in-window shortcut.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace mochuan {

class BossKey : public QObject {
    Q_OBJECT
  public:
    ~BossKey() override = default;

    /// Registers ALT+1 for `window`, calling `toggle` on each press. Tries the system-wide key first and
    /// falls back to a shortcut that works while the window has the focus.
    static std::unique_ptr<BossKey> Install(QWidget* window, std::function<void()> toggle);

    /// Whether the key works while another program has the focus.
    [[nodiscard]] virtual bool isGlobal() const = 0;
    /// Why only the in-window shortcut works; empty when the key is system-wide.
    [[nodiscard]] const QString& note() const { return note_; }

  protected:
    QString note_;
};

/// Hides a shown window with the windows it opened, shows a hidden one with those that stay open (not the
/// cards). Hiding stops nothing: the game's timers go on.
void ToggleMainWindow(QWidget* window);

}  // namespace mochuan
