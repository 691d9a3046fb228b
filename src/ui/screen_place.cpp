/*
 * Keeps windows inside a screen's available area. ScreenNear picks the screen under a point, or
 * the nearest one; KeptOnScreen clamps a frame rectangle into that screen's area; PlaceOnScreen
 * estimates a window's frame size and moves the window to the clamped position.
 */
#include "screen_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace mochuan {
namespace {

// The title bar and borders a window manager adds, for a window not shown yet (its frame is unknown then).
constexpr QMargins kFrameGuess(4, 32, 4, 4);

const QScreen* ScreenNear(QPoint p) {
    if (const QScreen* s = QGuiApplication::screenAt(p)) return s;
    const QScreen* best = QGuiApplication::primaryScreen();
    int best_distance = -1;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        // The distance on each axis is zero within the screen's span. A point at x 2000 beside a
        // screen ending at 1919 gives dx 81, and the smallest sum wins.
        const int dx = std::max({g.left() - p.x(), 0, p.x() - g.right()});
        const int dy = std::max({g.top() - p.y(), 0, p.y() - g.bottom()});
        if (best_distance < 0 || dx + dy < best_distance) {
            best = s;
            best_distance = dx + dy;
        }
    }
    return best;
}

}  // namespace

QRect KeptOnScreen(QRect frame) {
    const QScreen* screen = ScreenNear(frame.topLeft());
    if (screen == nullptr) return frame;
    const QRect area = screen->availableGeometry();
    // right() is the last pixel, so the last allowed left edge is right() + 1 - width. std::max
    // keeps that bound at least left() when the frame is wider than the area.
    frame.moveLeft(
        std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    frame.moveTop(
        std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    return frame;
}

void PlaceOnScreen(QWidget* window, QPoint frame_top_left) {
    QSize frame = window->frameGeometry().size();
    const bool decorated = !window->windowFlags().testFlag(Qt::FramelessWindowHint) &&
                           window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup;
    // Before a decorated window is shown, its frame equals its client size, so the guessed
    // decoration is added.
    if (frame == window->size() && decorated) frame = frame.grownBy(kFrameGuess);
    window->move(KeptOnScreen(QRect(frame_top_left, frame)).topLeft());
}

}  // namespace mochuan
