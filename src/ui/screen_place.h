// Windows open inside the screen's available area (off the panels), and come back where they were.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace mochuan {

/// `frame` moved the least to lie inside the available area of the screen it starts on (the nearest screen
/// when it starts on none); to the area's top-left when it is larger.
QRect KeptOnScreen(QRect frame);

/// Moves the top-level `window` so that its frame, title bar included, has its top-left corner at
/// `frame_top_left` yet lies inside the screen's available area.
void PlaceOnScreen(QWidget* window, QPoint frame_top_left);

}  // namespace mochuan
