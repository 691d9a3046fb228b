/*
 * Formats and parses numbers with std::to_chars and std::from_chars, which ignore the locale. The
 * 400-byte buffers leave room for the longest fixed form of a double. Each parser returns no value
 * for empty text, trailing characters, or out-of-range or non-finite results.
 */
#include "core/number_text.h"

#include <charconv>
#include <cmath>

namespace mochuan {

std::string WholeText(double value) {
    char buf[400];  // the largest double has 309 digits
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

std::string SignificantText(double value, int digits) {
    char buf[400];  // room for any precision a caller gives
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    return std::string(buf, res.ptr);
}

std::string SignSpacedText(double value) {
    char buf[400];
    // With no format given, to_chars writes the shortest form that reads back exactly: 30.0 gives
    // "30" and 0.5 gives "0.5". A -0 passes value >= 0, so it prints as " 0".
    const auto res = std::to_chars(buf, buf + sizeof buf, value + 0.0);  // + 0.0 turns -0 into 0
    return (value >= 0 ? " " : "") + std::string(buf, res.ptr);
}

std::optional<int> WholeNumberIn(std::string_view text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    // from_chars takes no leading blank or '+'. The ptr check rejects "12a", and an overflowing
    // number fails through ec.
    if (text.empty() || res.ec != std::errc() || res.ptr != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<double> QuantityOf(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Only one '+' is removed, and "+-3" keeps its '+', so both it and "++3" still fail in
    // from_chars.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan"; isfinite turns them away.
    if (text.empty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string ClockText(int h, int m, int sec) {
    std::string out;
    for (int part : {h, m, sec}) {
        if (!out.empty()) out += ':';
        // Only parts 0 to 9 are padded: (0, 9, 59) gives "00:09:59", while -5 stays "-5".
        if (part >= 0 && part < 10) out += '0';
        out += std::to_string(part);
    }
    return out;
}

std::string FingerprintHex(uint64_t v) {
    std::string digits(16, '0');
    // Fills the string from its last digit, taking four bits per step, so leading zeros remain:
    // 0xAB gives "00000000000000ab".
    for (int k = 15; k >= 0; --k, v >>= 4) digits[static_cast<size_t>(k)] = "0123456789abcdef"[v & 0xF];
    return digits;
}

}  // namespace mochuan
