/*
 * Chooses at run time how desktop notifications are shown. When D-Bus support is built in and the
 * session bus is connected, the notifier sends a Notify call; otherwise its notify does nothing.
 */
#include "desktop_notifier.h"

#ifdef MOCHUAN_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>
#endif

namespace mochuan {
namespace {

// Because this fallback exists, ForThisDesktop never returns null.
class NoNotifier : public DesktopNotifier {
  public:
    void notify(const QString&, const QString&) override {}
};

#ifdef MOCHUAN_HAVE_DBUS
class FreedesktopNotifier : public DesktopNotifier {
  public:
    void notify(const QString& title, const QString& text) override {
        // Sent without waiting for the answer: a slow notification daemon must not stall the game's timers.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        // Notify's arguments in order: application name (the title here), replaces-id 0 for a new
        // notification, no icon, summary, body, no actions, no hints, and -1 for the server's
        // default timeout.
        call << title << 0u << QString() << title << text << QStringList() << QVariantMap() << -1;
        QDBusConnection::sessionBus().send(call);
    }
};
#endif

}  // namespace

std::unique_ptr<DesktopNotifier> DesktopNotifier::ForThisDesktop() {
#ifdef MOCHUAN_HAVE_DBUS
    if (QDBusConnection::sessionBus().isConnected()) return std::make_unique<FreedesktopNotifier>();
#endif
    return std::make_unique<NoNotifier>();
}

}  // namespace mochuan
