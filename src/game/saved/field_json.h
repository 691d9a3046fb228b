// A record or a part as a JSON object, each field under its name, written and read through the record's
// field table: a field added to the table is written and read with no further line.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/record_fields.h"
#include "saved/json_number.h"

namespace mochuan {

/// A float as the JSON number it becomes: plainly widened, or in the shortest text that reads back to it.
using SingleToJson = double (*)(float);

inline double WidenSingle(float v) {
    return v;
}

/// Every field of `r` under its name, in the table's order.
template <class R, size_t N>
nlohmann::json FieldsJson(const R& r, const std::array<RecordField<R>, N>& fields,
                          SingleToJson single = WidenSingle) {
    nlohmann::json j = nlohmann::json::object();
    for (const RecordField<R>& f : fields) {
        VisitField(f, r, [&](const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
                j[std::string(f.name)] = single(value);
            } else {
                j[std::string(f.name)] = value;
            }
        });
    }
    return j;
}

/// Reads every field of the table from the object `j` into `r`. Throws on a missing field or a value not of
/// its field's kind: a whole number out of its type's range, a Single not finite or beyond a float's range.
template <class R, size_t N>
void ReadFields(const nlohmann::json& j, const std::array<RecordField<R>, N>& fields, R& r) {
    if (!j.is_object()) throw std::invalid_argument("not an object");
    for (const RecordField<R>& f : fields) {
        const nlohmann::json& v = j.at(std::string(f.name));
        VisitField(f, r, [&](auto& field) {
            using T = std::remove_reference_t<decltype(field)>;
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
                field = v.get<T>();
            } else if constexpr (std::is_same_v<T, float>) {
                field = SingleNumber(v);
            } else {
                field = WholeNumber<T>(v);
            }
        });
    }
}

}  // namespace mochuan
