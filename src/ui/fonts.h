// The game's font: every caption is Chinese, so the window must use a font that has the glyphs.
#pragma once

#include <QString>

namespace mochuan {

/// The first installed CJK font family of the game's list, or an empty string when none is installed.
QString PickCjkFamily();

/// Makes the CJK family the application's font (with the usual pixel size); returns the family used.
QString InstallGameFont();

}  // namespace mochuan
