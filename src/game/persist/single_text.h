// A Single (the game's float) as the save file writes and reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mochuan {

/// Writes a Single so that it reads back as the same float: the shortest digits that do, in plain decimal
/// ("100.0001", "1000000") or, for very small and very large values, with an upper-case exponent
/// ("1.01E-04").
std::string FormatSingle(float value);
/// FormatSingle, appended to `out`.
void AppendSingle(std::string& out, float value);

/// Reads a Single in plain ("100.0001", ".5", "-3") or exponent form ("1.01E-04", "1e+06"), surrounding
/// blanks allowed; nullopt for anything else.
std::optional<float> ParseSingle(std::string_view text);

/// Most saved values are whole numbers of a few digits, exact in a float: `text`, when it is an optional
/// '-' and one to seven digits, read at once to the float `ParseSingle` gives; NaN for any other text (a
/// plain float, not an optional: `Found` says why).
float ShortWholeNumber(std::string_view text);

}  // namespace mochuan
