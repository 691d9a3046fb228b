/*
 * Turns the game's float values to and from save-file text. AppendSingle writes a whole number
 * below 2^24 as a plain integer. Any other value starts from the shortest scientific form
 * std::to_chars gives: exponents -3..14 become plain decimal, and the rest become a mantissa with
 * an upper-case, two-digit exponent. FormatSingle wraps AppendSingle. ParseSingle trims blanks and
 * tries ShortWholeNumber before std::from_chars, so it accepts every form AppendSingle writes, nan
 * and inf included.
 */
#include "persist/single_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace mochuan {

float ShortWholeNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // Seven digits at most keeps the value at or below 9999999, so the int32_t cannot overflow and
    // the float is exact; "-" alone or empty text gives NaN.
    if (digits.empty() || digits.size() > 7) return std::numeric_limits<float>::quiet_NaN();
    int32_t whole = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::numeric_limits<float>::quiet_NaN();
        whole = whole * 10 + (c - '0');
    }
    // "-0" gives negative zero, the value AppendSingle writes as "-0".
    return negative ? -static_cast<float>(whole) : static_cast<float>(whole);
}

void AppendSingle(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    char buf[48];
    // Whole numbers below 2^24 are exact in a float and are their own shortest digits; most saved values are.
    if (std::fabs(value) < 0x1p24f && value == std::trunc(value) && !(value == 0 && std::signbit(value))) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int32_t>(value));
        out.append(buf, r.ptr);
        return;
    }
    // Scientific without a precision gives the shortest digits that read back as the same float.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(end - buf));
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const size_t e = sci.find('e');
    char digit_buf[16];  // a float's shortest form has at most nine digits
    size_t digit_count = 0;
    digit_buf[digit_count++] = sci[0];
    // Index 1 holds the point when there is one, so the digits are sci[0] then sci[2..e):
    // "1.000001e+02" gives 1000001, "5e+00" gives 5.
    for (size_t k = 2; k < e; ++k) digit_buf[digit_count++] = sci[k];
    const std::string_view digits(digit_buf, digit_count);
    int exponent = 0;
    std::string_view exp_text = sci.substr(e + 1);
    const bool exp_negative = exp_text.front() == '-';
    exp_text.remove_prefix(1);  // to_chars always writes the exponent's sign
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
    if (exp_negative) exponent = -exponent;

    // Traced: 100.0001f has digits 1000001 and exponent 2, so whole is 3 and it prints "100", ".",
    // "0001". 3e7 has digits 3 and whole 8, so seven zeros follow the 3. 0.00101f has exponent -3
    // and prints "0.", then two zeros, then 101.
    if (exponent >= -3 && exponent < 15) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole);
            out += '.';
            out += digits.substr(whole);
        }
        return;
    }
    // 1.01e-04 lands here as "1.01E-04"; exponents of 15 and up give forms like "1E+15".
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    out.append(buf, r.ptr);
}

std::string FormatSingle(float value) {
    std::string out;
    AppendSingle(out, value);
    return out;
}

std::optional<float> ParseSingle(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    text = first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // from_chars takes no leading '+', so one is dropped; "+-5" keeps it and then fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    if (const float whole = ShortWholeNumber(text); !std::isnan(whole)) return whole;
    float value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Characters from_chars leaves unread, and values outside float range, both give nullopt.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace mochuan
