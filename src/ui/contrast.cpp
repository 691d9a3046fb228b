/*
 * Measures contrast the WCAG way and uses it to pick readable colours. The sRGB channels are
 * linearised, weighted into a relative luminance, and compared as a ratio. ReadableOn keeps the
 * hue and saturation and steps the HSL lightness down until the ratio is reached. TextOn picks
 * whichever of two fixed inks contrasts more.
 */
#include "contrast.h"

#include <cmath>

namespace mochuan {
namespace {

double Linear(double channel) {
    // The standard sRGB curve: channels at or below 0.04045 are linear, and brighter ones are
    // raised to 2.4.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The +0.05 keeps the ratio finite. Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& ground, double ratio) {
    if (ContrastRatio(colour, ground) >= ratio) return colour;
    const QColor hsl = colour.toHsl();
    // Lightness counts down from one below the original to 1. When no shade reaches `ratio`, the
    // loop ends and black is returned.
    for (int lightness = hsl.lightness() - 1; lightness > 0; --lightness) {
        const QColor darker = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
        if (ContrastRatio(darker, ground) >= ratio) return darker;
    }
    return QColor(Qt::black);
}

QColor TextOn(const QColor& ground) {
    const QColor dark(30, 20, 10);
    const QColor light(250, 245, 230);
    return ContrastRatio(dark, ground) >= ContrastRatio(light, ground) ? dark : light;
}

}  // namespace mochuan
