#include "boss_key.h"

#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#ifdef MOCHUAN_HAVE_XCB
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#endif

namespace mochuan {
namespace {

class ShortcutBossKey final : public BossKey {
  public:
    ShortcutBossKey(QWidget* window, std::function<void()> toggle, QString why) {
        note_ = std::move(why);
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_1), window);
        shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, [t = std::move(toggle)] { t(); });
    }
    [[nodiscard]] bool isGlobal() const override { return false; }
};

#ifdef MOCHUAN_HAVE_XCB

constexpr xcb_keysym_t kKeysym1 = 0x31;  // XK_1
// ALT alone, and with CapsLock and NumLock, which X counts as modifiers of their own.
constexpr uint16_t kAlt = XCB_MOD_MASK_1;
constexpr uint16_t kIgnored[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

class X11BossKey final : public BossKey, public QAbstractNativeEventFilter {
  public:
    X11BossKey(xcb_connection_t* c, std::function<void()> toggle) : conn_(c), toggle_(std::move(toggle)) {}

    ~X11BossKey() override {
        if (grabbed_) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
            for (uint16_t extra : kIgnored) xcb_ungrab_key(conn_, keycode_, root_, kAlt | extra);
            xcb_flush(conn_);
        }
    }

    /// Grabs ALT+1 on the root window; false (with the reason in `note_`) when that is not possible.
    bool grab() {
        const xcb_setup_t* setup = xcb_get_setup(conn_);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
        if (screens.rem == 0) return fail("没有可用的X11屏幕");
        root_ = screens.data->root;

        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(conn_);
        if (symbols == nullptr) return fail("无法读取键盘布局");
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, kKeysym1);
        if (codes != nullptr) keycode_ = codes[0];
        free(codes);
        xcb_key_symbols_free(symbols);
        if (keycode_ == XCB_NO_SYMBOL) return fail("键盘上没有数字键1");

        bool ok = true;
        for (uint16_t extra : kIgnored) {
            xcb_void_cookie_t cookie = xcb_grab_key_checked(conn_, 1, root_, kAlt | extra, keycode_,
                                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* err = xcb_request_check(conn_, cookie)) {
                ok = false;
                free(err);
            }
        }
        if (!ok) {
            for (uint16_t extra : kIgnored) xcb_ungrab_key(conn_, keycode_, root_, kAlt | extra);
            xcb_flush(conn_);
            return fail("ALT+1已被其他程序占用");
        }
        grabbed_ = true;
        QCoreApplication::instance()->installNativeEventFilter(this);
        return true;
    }

    [[nodiscard]] bool isGlobal() const override { return grabbed_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* ev = static_cast<xcb_generic_event_t*>(message);
        if ((ev->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(ev);
        const uint16_t mods = key->state & ~(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2);
        if (key->detail != keycode_ || mods != kAlt) return false;
        toggle_();
        return true;
    }

  private:
    bool fail(const char* why) {
        note_ = QString::fromUtf8(why);
        return false;
    }

    xcb_connection_t* conn_;
    std::function<void()> toggle_;
    xcb_window_t root_ = 0;
    xcb_keycode_t keycode_ = XCB_NO_SYMBOL;
    bool grabbed_ = false;
};

#endif  // MOCHUAN_HAVE_XCB

}  // namespace

std::unique_ptr<BossKey> BossKey::Install(QWidget* window, std::function<void()> toggle) {
    QString why = QString::fromUtf8("当前窗口系统不支持全局热键");
#ifdef MOCHUAN_HAVE_XCB
    // The X11 connection exists only on the xcb platform; under offscreen or Wayland it is null.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* conn = x11 != nullptr ? x11->connection() : nullptr;
        if (conn != nullptr) {
            auto key = std::make_unique<X11BossKey>(conn, toggle);
            if (key->grab()) return key;
            why = key->note();
        }
    }
#endif
    return std::make_unique<ShortcutBossKey>(window, std::move(toggle), why);
}

namespace {

// Shows a window that the boss key hid where it stood. A window manager places a window mapped anew as it
// likes, after the show; the window is moved back once it has, and once more should it come late.
void ShowWhereItStood(QWidget* window, QPoint at) {
    window->move(at);
    window->show();
    for (const int ms : {50, 250}) {
        QTimer::singleShot(ms, window, [w = QPointer<QWidget>(window), at] {
            if (w && w->isVisible() && w->pos() != at) w->move(at);
        });
    }
}

}  // namespace

void ToggleMainWindow(QWidget* window) {
    // The windows it opened (the settings, 统计, a card, the message) go with it; the lasting ones come back,
    // each where it stood.
    struct Gone {
        QPointer<QWidget> window;
        QPoint at;
    };
    static QHash<QWidget*, QList<Gone>> hidden;
    static QHash<QWidget*, QPoint> main_at;
    if (window->isVisible()) {
        QList<Gone>& gone = hidden[window];
        gone.clear();
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isWindow() || !w->isVisible()) continue;
            w->hide();
            const Qt::WindowType type = w->windowType();
            if (type == Qt::Window || type == Qt::Tool || type == Qt::Dialog) gone << Gone{w, w->pos()};
        }
        main_at[window] = window->pos();
        window->hide();
    } else {
        if (window->isMinimized()) window->showNormal();
        ShowWhereItStood(window, main_at.value(window, window->pos()));
        window->raise();
        window->activateWindow();
        for (const Gone& g : hidden.take(window)) {
            if (!g.window) continue;
            ShowWhereItStood(g.window, g.at);
            g.window->raise();
        }
    }
}

}  // namespace mochuan
