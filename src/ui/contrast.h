// Colours that stay readable: the game's colours kept in hue, darkened only as far as their ground needs.
#pragma once

#include <QColor>

namespace mochuan {

/// The contrast ratio of two colours by their relative luminance, 1 (same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

/// `colour` itself when it reads on `ground` with at least `ratio`, else the lightest darker shade of the
/// same hue and saturation that does.
QColor ReadableOn(const QColor& colour, const QColor& ground, double ratio = 3.0);

/// Dark or light text, whichever reads better on `ground`.
QColor TextOn(const QColor& ground);

}  // namespace mochuan
