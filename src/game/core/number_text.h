// Numbers as text in the C locale's form whatever locale the program runs in: a player's locale must not
// change what the game shows or how it reads a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mochuan {

/// `value` rounded to a whole number, plain digits and a '-', as "%.0f" writes it in the C locale.
std::string WholeText(double value);

/// A countdown as hh:mm:ss, two digits a part ("00:09:59").
std::string ClockText(int h, int m, int sec);

/// `value` with up to `digits` significant digits and no trailing zeros, as "%.*g" writes it in the C locale.
std::string SignificantText(double value, int digits);

/// `value` as the game's number-to-text conversion writes it: a blank in the place of the sign before a
/// non-negative number, then the shortest digits (no decimals for a whole number): " 30", "-2", " 0.5".
std::string SignSpacedText(double value);

/// The whole number `text` is, digits with an optional '-', within `low`..`high`; none for anything else.
std::optional<int> WholeNumberIn(std::string_view text, int low, int high);

/// The quantity a number box's text stands for: a finite number (blanks around it and a leading '+'
/// allowed); none for anything else.
std::optional<double> QuantityOf(std::string_view text);

/// A fingerprint as 16 lower-case hex digits, as the side records name it.
std::string FingerprintHex(uint64_t fingerprint);

}  // namespace mochuan
