#include "persist/gbk.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

namespace mochuan {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A GBK converter that stops at the first bad byte or unmappable character instead of substituting.
Converter OpenStrictGbk(std::string& error) {
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open("GBK", &status));
    if (U_FAILURE(status)) {
        error = std::string("无法打开 GBK 转换器：") + u_errorName(status);
        return nullptr;
    }
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        error = std::string("无法设置 GBK 转换器：") + u_errorName(status);
        return nullptr;
    }
    return conv;
}

// Appends one run of non-ASCII UTF-8 to `out`. `chars_before` counts the characters ahead of the run, so an
// error names the character's place in the whole text; it grows by the run's characters.
bool EncodeRun(UConverter* conv, std::string_view run, size_t& chars_before, GbkBytes& out) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string wide(run.size(), u'\0');  // UTF-16 never needs more units than UTF-8 has bytes
    int32_t wide_len = 0;
    u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &wide_len, run.data(),
                  static_cast<int32_t>(run.size()), &status);
    if (U_FAILURE(status)) {
        out.error = "文本不是有效的 UTF-8";
        return false;
    }
    const size_t start = out.bytes.size();
    out.bytes.resize(start + static_cast<size_t>(wide_len) * 2);  // at most two bytes a UTF-16 unit
    char* target = reinterpret_cast<char*>(out.bytes.data() + start);
    char* const target_end = reinterpret_cast<char*>(out.bytes.data() + out.bytes.size());
    const UChar* source = wide.data();
    const UChar* const source_end = wide.data() + wide_len;
    ucnv_fromUnicode(conv, &target, target_end, &source, source_end, nullptr, true, &status);
    if (U_FAILURE(status)) {
        // `source` has moved just past the character that failed: counting up to it gives its place.
        const int32_t place = u_countChar32(wide.data(), static_cast<int32_t>(source - wide.data()));
        out.error =
            "第 " + std::to_string(chars_before + static_cast<size_t>(place)) + " 个字符无法用 GBK 表示";
        return false;
    }
    out.bytes.resize(static_cast<size_t>(target - reinterpret_cast<char*>(out.bytes.data())));
    chars_before += static_cast<size_t>(u_countChar32(wide.data(), wide_len));
    return true;
}

// Appends one run of GBK bytes, starting at byte `offset` of the whole text, as UTF-8. `at_end`: the run
// ends the text, so a lead byte left over is a cut-off character rather than one followed by a wrong byte.
bool DecodeRun(UConverter* conv, std::span<const uint8_t> run, size_t offset, bool at_end, GbkText& out) {
    UErrorCode status = U_ZERO_ERROR;
    std::u16string wide(run.size() + 1, u'\0');  // one unit per byte at most
    UChar* target = wide.data();
    const char* source = reinterpret_cast<const char*>(run.data());
    const char* const source_begin = source;
    // flush = true: a lead byte at the end of the run is reported, not kept for a next call.
    ucnv_toUnicode(conv, &target, wide.data() + wide.size(), &source, source + run.size(), nullptr, true,
                   &status);
    if (U_FAILURE(status)) {
        char bad[64] = {};
        int8_t bad_len = static_cast<int8_t>(sizeof bad);
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidChars(conv, bad, &bad_len, &ignored);
        const long place =
            static_cast<long>(offset) + (source - source_begin) - (U_SUCCESS(ignored) ? bad_len : 0);
        out.error = status == U_TRUNCATED_CHAR_FOUND && at_end
                        ? "末尾的 GBK 字符不完整（第 " + std::to_string(place) + " 字节）"
                        : "不是有效的 GBK 文本（第 " + std::to_string(place) + " 字节）";
        return false;
    }
    const int32_t wide_len = static_cast<int32_t>(target - wide.data());
    const size_t start = out.utf8.size();
    int32_t utf8_len = 0;
    out.utf8.resize(start + static_cast<size_t>(wide_len) * 3);  // a UTF-16 unit takes at most three bytes
    u_strToUTF8(out.utf8.data() + start, static_cast<int32_t>(out.utf8.size() - start), &utf8_len,
                wide.data(), wide_len, &status);
    if (U_FAILURE(status)) {
        out.error = std::string("GBK 文本无法转为 UTF-8：") + u_errorName(status);
        return false;
    }
    out.utf8.resize(start + static_cast<size_t>(utf8_len));
    return true;
}

// Where the ASCII bytes from `i` end: eight bytes a step while none has its top bit set. A save is mostly
// digits and commas.
size_t AsciiEnd(std::span<const uint8_t> bytes, size_t i) {
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, bytes.data() + i, 8);
        if (eight & 0x8080808080808080ULL) break;
    }
    while (i < bytes.size() && bytes[i] < 0x80) ++i;
    return i;
}

// The runs this thread converted before, and what each became: a save's runs of Chinese are mostly the same
// few hundred names and words, so each goes through the converter once rather than at every save. Only a
// conversion that succeeded is kept; what a run becomes depends on the run alone.
template <class Converted>
class KeptRuns {
  public:
    const Converted* Find(std::string_view run) const {
        const auto it = kept_.find(run);
        return it == kept_.end() ? nullptr : &it->second;
    }
    void Keep(std::string_view run, Converted converted) {
        if (kept_.size() >= kMost) kept_.clear();  // texts a player types must not grow it without end
        kept_.emplace(std::string(run), std::move(converted));
    }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr size_t kMost = 4096;
    std::unordered_map<std::string, Converted, Hash, std::equal_to<>> kept_;
};

struct EncodedRun {
    std::vector<uint8_t> gbk;
    size_t chars = 0;  // the characters of the run
};

// `EncodeRun`, through the runs kept. `conv` is opened at the first run that needs it.
bool EncodeKeptRun(Converter& conv, std::string_view run, size_t& chars_before, GbkBytes& out) {
    thread_local KeptRuns<EncodedRun> kept;
    if (const EncodedRun* known = kept.Find(run)) {
        out.bytes.insert(out.bytes.end(), known->gbk.begin(), known->gbk.end());
        chars_before += known->chars;
        return true;
    }
    if (!conv) conv = OpenStrictGbk(out.error);
    const size_t start = out.bytes.size();
    const size_t chars = chars_before;
    if (!conv || !EncodeRun(conv.get(), run, chars_before, out)) return false;
    kept.Keep(run,
              {{out.bytes.begin() + static_cast<ptrdiff_t>(start), out.bytes.end()}, chars_before - chars});
    return true;
}

// `DecodeRun`, through the runs kept.
bool DecodeKeptRun(Converter& conv, std::span<const uint8_t> run, size_t offset, bool at_end, GbkText& out) {
    thread_local KeptRuns<std::string> kept;
    const std::string_view key(reinterpret_cast<const char*>(run.data()), run.size());
    if (const std::string* known = kept.Find(key)) {
        out.utf8 += *known;
        return true;
    }
    if (!conv) conv = OpenStrictGbk(out.error);
    const size_t start = out.utf8.size();
    if (!conv || !DecodeRun(conv.get(), run, offset, at_end, out)) return false;
    kept.Keep(key, out.utf8.substr(start));
    return true;
}

}  // namespace

GbkBytes EncodeGbk(std::string_view utf8) {
    GbkBytes out;
    out.bytes.reserve(utf8.size());
    Converter conv;
    size_t chars_before = 0;
    // ASCII is the same byte in code page 936, and a save is mostly digits: only the runs of other
    // characters go through the converter.
    size_t i = 0;
    while (i < utf8.size()) {
        size_t j = i;
        j = AsciiEnd(std::span(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()), j);
        out.bytes.insert(out.bytes.end(), utf8.begin() + static_cast<ptrdiff_t>(i),
                         utf8.begin() + static_cast<ptrdiff_t>(j));
        chars_before += j - i;
        i = j;
        while (j < utf8.size() && static_cast<uint8_t>(utf8[j]) >= 0x80) ++j;
        if (j == i) break;
        if (!EncodeKeptRun(conv, utf8.substr(i, j - i), chars_before, out)) {
            out.bytes.clear();
            return out;
        }
        i = j;
    }
    out.ok = true;
    return out;
}

GbkText DecodeGbk(std::span<const uint8_t> bytes) {
    GbkText out;
    out.utf8.reserve(bytes.size() + bytes.size() / 2);
    Converter conv;
    // ASCII passes through unchanged. A run of other characters goes through the converter up to the next
    // byte below 0x40: such a byte is never a trail byte, so the run ends where a character does.
    size_t i = 0;
    while (i < bytes.size()) {
        size_t j = i;
        j = AsciiEnd(bytes, j);
        out.utf8.append(reinterpret_cast<const char*>(bytes.data() + i), j - i);
        i = j;
        if (i == bytes.size()) break;
        while (j < bytes.size() && bytes[j] >= 0x40) ++j;
        if (!DecodeKeptRun(conv, bytes.subspan(i, j - i), i, j == bytes.size(), out)) {
            out.utf8.clear();
            return out;
        }
        i = j;
    }
    out.ok = true;
    return out;
}

}  // namespace mochuan
