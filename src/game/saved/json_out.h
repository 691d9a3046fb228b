// JSON written straight into a string: the side record is written at every save, and the JSON library's own
// objects took a millisecond for its progress samples alone.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace mochuan {

/// Appends values, keys and brackets, with the commas between them.
class JsonOut {
  public:
    explicit JsonOut(std::string& out) : out_(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    /// The key of the next value in an object.
    void Key(std::string_view key) {
        Text(key);
        out_ += ':';
        after_key_ = true;
    }

    void Text(std::string_view text);
    void Bool(bool v) {
        Comma();
        out_ += v ? "true" : "false";
    }

    /// A number in its shortest form that reads back to the same value; null where JSON has no number.
    template <class T>
    void Number(T v) {
        Comma();
        AppendNumber(v);
    }

    /// A plain value of any kind the saved parts hold.
    template <class T>
    void Value(const T& v) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            Text(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            Bool(v);
        } else {
            Number(v);
        }
    }

  private:
    void Comma() {
        if (after_key_) {
            after_key_ = false;
        } else if (!out_.empty() && out_.back() != '{' && out_.back() != '[') {
            out_ += ',';
        }
    }
    void Open(char c) {
        Comma();
        out_ += c;
    }
    void Close(char c) { out_ += c; }

    template <class T>
    void AppendNumber(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            out_ += v ? "true" : "false";
        } else {
            if constexpr (std::is_floating_point_v<T>) {
                if (!std::isfinite(v)) {
                    out_ += "null";
                    return;
                }
            }
            if constexpr (std::is_same_v<T, double>) {
                // Gold is whole: as an integer its text is as exact and far quicker to write.
                if (std::fabs(v) < 0x1p53 && v == std::trunc(v) && !(v == 0 && std::signbit(v))) {
                    AppendNumber(static_cast<int64_t>(v));
                    return;
                }
            }
            char buf[40];
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            out_.append(buf, r.ptr);
        }
    }

    std::string& out_;
    bool after_key_ = false;
};

inline void JsonOut::Text(std::string_view text) {
    Comma();
    out_ += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (u < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            switch (c) {
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                default:
                    out_ += "\\u00";
                    out_ += kHex[u >> 4];
                    out_ += kHex[u & 15];
            }
        } else {
            out_ += c;
        }
    }
    out_ += '"';
}

}  // namespace mochuan
