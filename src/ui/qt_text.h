// The game keeps its texts as UTF-8; the window shows them as QString.
#pragma once

#include <QString>
#include <string_view>

namespace mochuan {

/// A UTF-8 text of the game as a QString.
inline QString U(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace mochuan
