/*
 * Turns a GameState into comma-separated save text and back by driving save_rows::Transfer with a
 * Writer or a Reader. The Writer appends one CRLF-ended line per Row call and fails when a header
 * value is out of range. The Reader takes one record per Row call from a RecordCursor, converts
 * each cell to its field's type and keeps the first error as its result. From kFirstTolerantRow
 * on, missing records and missing or unreadable cells leave fields unchanged, and
 * KeepTolerantValues walks those same rows to copy their values from one state into another.
 */
#include "persist/save_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "persist/save_rows.h"

namespace mochuan {
namespace {

// Strips only spaces and tabs; a carriage return or any other whitespace stays in the value.
std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes no leading plus, so one is dropped first: "+7" becomes "7", while
    // "+-7" keeps its plus and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    long value = 0;
    // The text is parsed as long and only then range-checked. As a result, "300" read as uint8_t
    // fails here but still parses as long, which is how ReadInteger tells an out-of-range value
    // from one that is not a number.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, a parse error, a value beyond long, and trailing characters such as "12a" all
    // give nothing.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(value);
}

// A value as it stands in the file, shortened and made printable for an error message.
std::string Shown(std::string_view raw) {
    constexpr size_t kMax = 24;
    std::string out;
    // Copies whole UTF-8 sequences, taking each length from the lead byte, and stops with an
    // ellipsis before passing 24 bytes, so no character is split; 30 ASCII letters show as the
    // first 24 followed by "…". Control characters become spaces so the message stays on one line.
    for (size_t i = 0; i < raw.size();) {
        const auto c = static_cast<unsigned char>(raw[i]);
        const size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (out.size() + len > kMax) {
            out += "…";
            break;
        }
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else {
            out.append(raw.substr(i, len));
        }
        i += len;
    }
    return out;
}

// One value of a record as it stands in the text.
struct RawField {
    std::string_view text;
    bool quoted = false;
    bool broken = false;  // an unclosed quote, or text after the closing quote
};

// Splits the text into records: values separated by commas, a record ending at a line end outside quotes.
// A quoted value runs to the next double quote and may hold commas and line ends.
class RecordCursor {
  public:
    explicit RecordCursor(std::string_view text) : t_(text) {}

    // Fills `fields` with the next record and returns false only once the text is used up. An
    // empty line yields one empty value, and a last line without a line end is still returned.
    // Text that ends in a line end gives no extra empty record.
    bool Next(std::vector<RawField>& fields) {
        fields.clear();
        if (p_ >= t_.size()) return false;
        // The place is a local while it moves: as a member it went to memory at every character.
        const std::string_view t = t_;
        size_t p = p_;
        for (;;) {
            RawField field;
            while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
            if (p < t.size() && t[p] == '"') {
                // Quotes have no escape, so the next double quote always closes the value; the
                // writer therefore never puts one inside text.
                const size_t close = t.find('"', p + 1);
                field.quoted = true;
                // An unclosed quote takes the rest of the text as one broken value, which ends
                // both the record and the cursor.
                if (close == std::string_view::npos) {
                    field.text = t.substr(p + 1);
                    field.broken = true;
                    p_ = t.size();
                    fields.push_back(field);
                    return true;
                }
                field.text = t.substr(p + 1, close - p - 1);
                p = close + 1;
                while (p < t.size() && (t[p] == ' ' || t[p] == '\t')) ++p;
                // Anything other than a comma or a line end after the closing quote marks the
                // value broken, and it is skipped up to the next comma or line feed.
                if (p < t.size() && t[p] != ',' && t[p] != '\r' && t[p] != '\n') {
                    field.broken = true;
                    while (p < t.size() && t[p] != ',' && t[p] != '\n') ++p;
                }
            } else {
                const size_t start = p;
                while (p < t.size() && t[p] != ',' && t[p] != '\n') ++p;
                std::string_view raw = t.substr(start, p - start);
                // A carriage return is dropped only when it ends the line, so CRLF and LF files
                // read alike; a carriage return before a comma stays in the value.
                if (!raw.empty() && raw.back() == '\r' && (p == t.size() || t[p] == '\n'))
                    raw.remove_suffix(1);
                field.text = Trim(raw);
            }
            fields.push_back(field);
            if (p < t.size() && t[p] == ',') {
                ++p;
                continue;
            }
            if (p < t.size()) {
                // Takes CRLF as one line end. After an unquoted value p can only be at a line
                // feed, so a lone carriage return is consumed only after a quoted value.
                if (t[p] == '\r' && p + 1 < t.size() && t[p + 1] == '\n') ++p;
                ++p;  // the line feed (or a lone carriage return after a quoted value)
            }
            p_ = p;
            return true;
        }
    }

  private:
    std::string_view t_;
    size_t p_ = 0;
};

// Joins each record's cells with commas and ends it with CRLF, ignoring the row tag. It appends
// straight into the caller's string, which must outlive it.
class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}

    template <class... T>
    void Row(int /*row*/, const T&... fields) {
        bool first = true;
        (Put(fields, first), ...);
        out_ += "\r\n";
    }

    template <class S>
    bool Header(S& s) {
        // Stores the first out-of-range header value as its failure, and the false return makes
        // Transfer stop after row 1.
        if (s.inventory.beibao_last >= kBackpackSlots) {
            result_ = PersistResult::Fail(
                "背包格数 beibao_last = " + std::to_string(s.inventory.beibao_last) + "，超出 0..119");
        } else if (s.character.gongfa > save_rows::kMaxGongfa) {
            result_ =
                PersistResult::Fail("门派 gongfa = " + std::to_string(s.character.gongfa) + "，超出 0..4");
        }
        return result_.ok;
    }
    template <class S>
    void BeforeBackpackSlot(S&, size_t) {}
    template <class S>
    void BeforeWarehouseSlot(S&, size_t) {}
    template <class S>
    void BeforeEquipmentSlot(S&, size_t) {}
    template <class S>
    void BeforeIdlePotionSlot(S&, size_t) {}

    [[nodiscard]] const PersistResult& result() const { return result_; }

  private:
    void Separate(bool& first) {
        if (!first) out_ += ',';
        first = false;
    }
    void Put(float v, bool& first) {
        Separate(first);
        // The filler cells stand on every slot's rows with one value each: a value's text is worked out once
        // a save.
        const uint32_t bits = std::bit_cast<uint32_t>(v);
        // Caches text for up to 32 bit patterns. Multiplying by 2654435761 and keeping the top
        // five bits of the 32-bit product gives a slot from 0 to 31. A different pattern that
        // lands in the slot replaces the entry, so a collision only costs a new conversion. The
        // key is the exact bits, so 0.0 and -0.0 get separate entries.
        KnownText& known = known_[(bits * 2654435761u) >> 27];
        if (!known.set || known.bits != bits) {
            known.text.clear();
            AppendSingle(known.text, v);
            known.bits = bits;
            known.set = true;
        }
        out_ += known.text;
    }
    void Put(int16_t v, bool& first) {
        Separate(first);
        PutInteger(v);
    }
    void Put(uint8_t v, bool& first) {
        Separate(first);
        PutInteger(v);
    }
    void PutInteger(int v) {
        // Eight bytes hold the longest value, "-32768", since int16_t and uint8_t both promote to
        // int.
        char buf[8];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void Put(bool v, bool& first) {
        Separate(first);
        out_ += v ? "#TRUE#" : "#FALSE#";
    }
    void Put(const std::string& v, bool& first) {
        Separate(first);
        out_ += '"';
        // The file has no escape for a double quote; the full-width one keeps the text readable instead.
        for (size_t at = 0; at < v.size();) {
            // For example, a"b is written as "a＂b"; the reader keeps the full-width quote as it
            // is.
            const size_t quote = std::min(v.find('"', at), v.size());
            out_.append(v, at, quote - at);
            if (quote < v.size()) out_ += "＂";
            at = quote + 1;
        }
        out_ += '"';
    }

    struct KnownText {
        bool set = false;
        uint32_t bits = 0;
        std::string text;
    };

    std::string& out_;
    PersistResult result_;
    std::array<KnownText, 32> known_{};
};

// Reads records in step with Transfer. After the first failure every later call does nothing, so
// the result names the first bad record, while fields read before it keep their new values.
class Reader {
  public:
    explicit Reader(std::string_view text) : cursor_(text) {}

    template <class... T>
    void Row(int row, T&... fields) {
        if (!result_.ok) return;
        // line_ counts records, tolerant ones included, and is the number shown in messages. A
        // quoted value that spans lines therefore makes it differ from the file's physical line.
        ++line_;
        tolerant_ = row >= kFirstTolerantRow;
        if (!cursor_.Next(raw_)) {
            if (!tolerant_) Fail("文件提前结束，缺少第 " + std::to_string(line_) + " 行");
            return;
        }
        constexpr size_t kWanted = sizeof...(T);
        // A strict row must have exactly as many cells as fields. A tolerant row reads the cells
        // it has and ignores any extra ones.
        if (!tolerant_ && raw_.size() != kWanted) {
            Fail("第 " + std::to_string(line_) + " 行" + (raw_.size() < kWanted ? "只" : "") + "有 " +
                 std::to_string(raw_.size()) + " 个值，应有 " + std::to_string(kWanted) + " 个");
            return;
        }
        size_t index = 0;
        (Read(index++, fields), ...);
    }

    bool Header(GameState& s) {
        if (!result_.ok) return false;
        if (s.inventory.beibao_last >= kBackpackSlots) {
            Fail("第 1 行的背包格数 " + std::to_string(s.inventory.beibao_last) + " 超出 0..119");
        } else if (s.character.gongfa > save_rows::kMaxGongfa) {
            Fail("第 1 行的门派 " + std::to_string(s.character.gongfa) + " 超出 0..4");
        } else {
            // Slots above the last open one are not in the file; empty them so a load in a running game
            // gives the same backpack as a load at start-up.
            for (size_t i = s.inventory.beibao_last + 1u; i < static_cast<size_t>(kBackpackSlots); ++i)
                EmptyBackpackSlot(s.inventory, i);
        }
        return result_.ok;
    }
    void BeforeBackpackSlot(GameState& s, size_t i) { EmptyBackpackSlot(s.inventory, i); }
    void BeforeWarehouseSlot(GameState& s, size_t i) { EmptyWarehouseSlot(s.inventory, i); }
    void BeforeEquipmentSlot(GameState& s, size_t i) { EmptyEquipmentSlot(s.inventory, i); }
    void BeforeIdlePotionSlot(GameState& s, size_t i) { EmptyIdlePotionSlot(s.inventory, i); }

    [[nodiscard]] const PersistResult& result() const { return result_; }

  private:
    void Fail(std::string message) {
        if (result_.ok) result_ = PersistResult::Fail(std::move(message));
    }

    // Reports a value that cannot be read; from row 27 on the field simply keeps its value.
    void Bad(size_t index, const RawField& raw, const char* problem) {
        if (tolerant_) return;
        Fail("第 " + std::to_string(line_) + " 行第 " + std::to_string(index + 1) + " 个值“" +
             Shown(raw.text) + "”" + problem);
    }

    void Read(size_t index, float& field) {
        if (index >= raw_.size()) return;
        const RawField& raw = raw_[index];
        // A quoted cell is never taken as a number, even when its text is one.
        const auto v = raw.quoted ? std::nullopt : Single(raw.text);
        if (v) {
            field = *v;
        } else {
            Bad(index, raw, "不是数字");
        }
    }
    void Read(size_t index, int16_t& field) { ReadInteger(index, field); }
    void Read(size_t index, uint8_t& field) { ReadInteger(index, field); }
    template <class Int>
    void ReadInteger(size_t index, Int& field) {
        if (index >= raw_.size()) return;
        const RawField& raw = raw_[index];
        // A value that fits long but not Int, such as 40000 for int16_t, is reported as out of
        // range rather than as not an integer.
        if (raw.quoted) return Bad(index, raw, "不是整数");
        if (const auto v = ParseInteger<Int>(raw.text)) {
            field = *v;
        } else if (ParseInteger<long>(raw.text)) {
            Bad(index, raw, "超出范围");
        } else {
            Bad(index, raw, "不是整数");
        }
    }
    void Read(size_t index, bool& field) {
        if (index >= raw_.size()) return;
        const RawField& raw = raw_[index];
        if (!raw.quoted && raw.text == "#TRUE#") {
            field = true;
        } else if (!raw.quoted && raw.text == "#FALSE#") {
            field = false;
        } else {
            Bad(index, raw, "不是 #TRUE# 或 #FALSE#");
        }
    }
    void Read(size_t index, std::string& field) {
        if (index >= raw_.size()) return;
        const RawField& raw = raw_[index];
        // Text must be quoted and its quote closed; the content is then taken as it stands.
        if (!raw.quoted) return Bad(index, raw, "不是带引号的文本");
        if (raw.broken) return Bad(index, raw, "的引号不成对");
        field.assign(raw.text);
    }

    // `ParseSingle`: a whole number at once, any other text once a load (the filler cells repeat their
    // values on every slot's rows).
    std::optional<float> Single(std::string_view text) {
        // A NaN from ShortWholeNumber sends the text on to the cache.
        if (const float whole = ShortWholeNumber(text); !std::isnan(whole)) return whole;
        // Longer texts skip the cache, because an entry keeps at most 16 characters to compare
        // against.
        if (text.size() > KnownValue::kLongest) return ParseSingle(text);
        // The hash starts from the length and folds in each byte times 31. Masking with size − 1
        // works because 64 is a power of two. A failed parse is stored too, so a repeated bad
        // value is parsed only once; a text that collides replaces the entry.
        uint32_t h = static_cast<uint32_t>(text.size());
        for (const char c : text) h = h * 31 + static_cast<uint8_t>(c);
        KnownValue& known = known_[h & (known_.size() - 1)];
        if (!known.set || std::string_view(known.text.data(), known.size) != text) {
            known.value = ParseSingle(text);
            std::copy(text.begin(), text.end(), known.text.begin());
            known.size = text.size();
            known.set = true;
        }
        return known.value;
    }

    struct KnownValue {
        static constexpr size_t kLongest = 16;
        bool set = false;
        size_t size = 0;
        std::array<char, kLongest> text{};
        std::optional<float> value;
    };

    RecordCursor cursor_;
    std::array<KnownValue, 64> known_{};
    std::vector<RawField> raw_;
    PersistResult result_;
    int line_ = 0;
    bool tolerant_ = false;
};

}  // namespace

PersistResult WriteSaveText(const GameState& s, std::string& out) {
    out.clear();
    // On failure the partial text is cleared, so the caller never gets a save cut off after row 1.
    out.reserve(64 * 1024);
    Writer writer(out);
    save_rows::Transfer(s, writer);
    if (!writer.result().ok) out.clear();
    return writer.result();
}

namespace {

// Where each value of the tolerant rows lives in one state, in file order.
template <class S>
struct TolerantCells {
    template <class T>
    using Ptr = std::conditional_t<std::is_const_v<S>, const T*, T*>;
    std::vector<std::variant<Ptr<float>, Ptr<int16_t>, Ptr<uint8_t>, Ptr<bool>, Ptr<std::string>>> cells;

    template <class... T>
    void Row(int row, T&... fields) {
        if (row >= kFirstTolerantRow) (cells.emplace_back(&fields), ...);
    }
    bool Header(S&) { return true; }
    void BeforeBackpackSlot(S&, size_t) {}
    void BeforeWarehouseSlot(S&, size_t) {}
    void BeforeEquipmentSlot(S&, size_t) {}
    void BeforeIdlePotionSlot(S&, size_t) {}
};

}  // namespace

// Overwrites every tolerant-row value of `fresh` with the one in `current` and leaves the strict
// rows as they are. Cells are paired by position, so both walks must list the same fields in the
// same order, with at least as many in `current`; std::get throws std::bad_variant_access when the
// kinds at one position differ.
void KeepTolerantValues(const GameState& current, GameState& fresh) {
    TolerantCells<const GameState> from;
    TolerantCells<GameState> to;
    save_rows::Transfer(current, from);
    save_rows::Transfer(fresh, to);
    for (size_t k = 0; k < to.cells.size(); ++k) {
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                *field = *std::get<const T*>(from.cells[k]);
            },
            to.cells[k]);
    }
}

// Reads into `s` in place: only fields present in the file are set, the hooks empty slots, and on
// failure the fields read before the bad record already hold file values.
PersistResult ReadSaveText(std::string_view text, GameState& s) {
    Reader reader(text);
    save_rows::Transfer(s, reader);
    return reader.result();
}

}  // namespace mochuan
