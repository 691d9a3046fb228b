// Desktop notifications for a player away from the window: the notification service of the desktop
// (org.freedesktop.Notifications on the session bus) where there is one, nothing elsewhere.
#pragma once

#include <QString>
#include <memory>

namespace mochuan {

class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;
    /// Shows one notification; does nothing where the desktop has no service.
    virtual void notify(const QString& title, const QString& text) = 0;

    /// The notifier of this desktop.
    static std::unique_ptr<DesktopNotifier> ForThisDesktop();
};

}  // namespace mochuan
