// A saved part described once: each field's key, the member that holds it (or how to write and read it), and
// the versions of the side record that carry it. The side record is written and read only through these
// tables, so a new saved field is one row, and every version reads what it knows of every other:
// - a key the record lacks (an older record, or one a newer version dropped) keeps the part's default;
// - a key the table does not know (a newer version's field) is ignored;
// - a value that cannot be taken (of the wrong kind, out of range, an unknown item or map) is skipped alone,
//   noted for the battle log, and the rest is taken.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/record_fields.h"
#include "saved/json_number.h"
#include "saved/json_out.h"

namespace mochuan {

/// The version of the side record this program writes. Raise it when a field is added or dropped, and give
/// the field that version in its table.
inline constexpr int kSideRecordVersion = 2;

/// What a read could not take: each entry's place and why, for one line in the battle log.
struct ReadNotes {
    std::vector<std::string> skipped;
    void Skip(std::string_view where, std::string_view why) {
        skipped.push_back(std::string(where) + "（" + std::string(why) + "）");
    }
};

/// A value that cannot be taken: the reader skips the field (or entry) it belongs to, with this reason.
struct Unreadable : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// One saved field of part R.
template <class R>
struct SavedField {
    /// How a field that is more than a plain value is written and read. `read` throws `Unreadable` (or any
    /// std::exception) to skip the field alone, and notes what it skips inside itself.
    struct Custom {
        void (*write)(const R&, JsonOut&);
        void (*read)(const nlohmann::json&, R&, ReadNotes&, std::string_view where);
    };
    using Member = std::variant<std::string R::*, bool R::*, uint8_t R::*, int16_t R::*, int R::*,
                                int64_t R::*, float R::*, double R::*, Custom>;

    std::string_view key;  // empty for a custom field that writes and reads members of the object itself
    Member member;
    int since = 1;  // the first version that writes it; older records lack it and take the default
    int until = 0;  // the version that stopped writing it (0: still written); a record may still hold it
    int64_t lo = std::numeric_limits<int64_t>::min();  // the range a whole number must lie in
    int64_t hi = std::numeric_limits<int64_t>::max();

    /// Whether this program writes (and reads) the field.
    [[nodiscard]] constexpr bool current() const { return until == 0; }
};

namespace saved_detail {

template <class T>
void ReadPlain(const nlohmann::json& v, T& field, int64_t lo, int64_t hi) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) throw Unreadable("不是文字");
        field = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) throw Unreadable("不是真假值");
        field = v.get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        field = SingleNumber(v);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) throw Unreadable("不是数");
        field = v.get<double>();
    } else {
        const T n = WholeNumber<T>(v);
        if (static_cast<int64_t>(n) < lo || static_cast<int64_t>(n) > hi) throw Unreadable("超出范围");
        field = n;
    }
}

}  // namespace saved_detail

/// Writes the current fields of `r` as members of the object being written.
template <class R, size_t N>
void WriteSavedMembers(const R& r, const std::array<SavedField<R>, N>& fields, JsonOut& out) {
    for (const SavedField<R>& f : fields) {
        if (!f.current()) continue;
        if (!f.key.empty()) out.Key(f.key);
        std::visit(
            [&](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, typename SavedField<R>::Custom>) {
                    m.write(r, out);
                } else {
                    out.Value(r.*m);
                }
            },
            f.member);
    }
}

/// `r` as one JSON object of its current fields.
template <class R, size_t N>
void WriteSaved(const R& r, const std::array<SavedField<R>, N>& fields, JsonOut& out) {
    out.BeginObject();
    WriteSavedMembers(r, fields, out);
    out.EndObject();
}

/// Reads the current fields of an object into `r`, which holds the part's defaults: a missing key keeps its
/// default, an unknown key is ignored, and a value that cannot be taken keeps the default and is noted under
/// `where`.
template <class R, size_t N>
void ReadSaved(const nlohmann::json& j, const std::array<SavedField<R>, N>& fields, R& r, ReadNotes& notes,
               std::string_view where) {
    if (!j.is_object()) throw Unreadable("不是对象");
    for (const SavedField<R>& f : fields) {
        if (!f.current()) continue;
        const auto it = f.key.empty() ? j.cbegin() : j.find(std::string(f.key));
        if (it == j.end()) continue;
        try {
            std::visit(
                [&](const auto& m) {
                    using M = std::decay_t<decltype(m)>;
                    if constexpr (std::is_same_v<M, typename SavedField<R>::Custom>) {
                        if (f.key.empty()) {
                            m.read(j, r, notes, where);
                        } else {
                            m.read(*it, r, notes, std::string(where) + "." + std::string(f.key));
                        }
                    } else {
                        saved_detail::ReadPlain(*it, r.*m, f.lo, f.hi);
                    }
                },
                f.member);
        } catch (const std::exception& e) {
            notes.Skip(std::string(where) + "." + std::string(f.key),
                       dynamic_cast<const Unreadable*>(&e) != nullptr ? e.what() : "值不对");
        }
    }
}

/// Writes the current fields of `r` as one array, in the table's order: the shape of the many small rows
/// (the progress samples), where keys would be most of the text.
template <class R, size_t N>
void WriteSavedRow(const R& r, const std::array<SavedField<R>, N>& fields, JsonOut& out) {
    out.BeginArray();
    for (const SavedField<R>& f : fields) {
        if (!f.current()) continue;
        std::visit(
            [&](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (!std::is_same_v<M, typename SavedField<R>::Custom>) out.Value(r.*m);
            },
            f.member);
    }
    out.EndArray();
}

/// Reads a row as `WriteSavedRow` writes it. Rows keep their columns in place for ever: a column a row lacks
/// keeps its default, columns past the table's (a newer version's) are ignored. Throws when a value cannot
/// be taken: a row is one entry, skipped whole.
template <class R, size_t N>
void ReadSavedRow(const nlohmann::json& j, const std::array<SavedField<R>, N>& fields, R& r) {
    if (!j.is_array()) throw Unreadable("不是数组");
    size_t column = 0;
    for (const SavedField<R>& f : fields) {
        if (column >= j.size()) break;
        const nlohmann::json& v = j[column++];
        if (!f.current()) continue;
        std::visit(
            [&](const auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (!std::is_same_v<M, typename SavedField<R>::Custom>)
                    saved_detail::ReadPlain(v, r.*m, f.lo, f.hi);
            },
            f.member);
    }
}

/// Writes every field of a record table as members of the object being written.
template <class R, size_t N>
void WriteRecordMembers(const R& r, const std::array<RecordField<R>, N>& fields, JsonOut& out) {
    for (const RecordField<R>& f : fields) {
        out.Key(f.name);
        VisitField(f, r, [&](const auto& value) { out.Value(value); });
    }
}

/// Reads the fields of a record table (each saved since the first version) as `ReadSaved` does.
template <class R, size_t N>
void ReadRecordFields(const nlohmann::json& j, const std::array<RecordField<R>, N>& fields, R& r,
                      ReadNotes& notes, std::string_view where) {
    if (!j.is_object()) throw Unreadable("不是对象");
    for (const RecordField<R>& f : fields) {
        const auto it = j.find(std::string(f.name));
        if (it == j.end()) continue;
        try {
            VisitField(f, r, [&](auto& field) {
                saved_detail::ReadPlain(*it, field, std::numeric_limits<int64_t>::min(),
                                        std::numeric_limits<int64_t>::max());
            });
        } catch (const std::exception& e) {
            notes.Skip(std::string(where) + "." + std::string(f.name),
                       dynamic_cast<const Unreadable*>(&e) != nullptr ? e.what() : "值不对");
        }
    }
}

}  // namespace mochuan
