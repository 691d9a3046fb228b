// Numbers read from the JSON files beside the save, which a player may have edited. The library turns a
// floating value into an integer type with a plain cast, undefined for 1e47: only an integer that fits is
// taken, anything else is refused like any other damage.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

namespace mochuan {

/// `v` as a T when it is a JSON integer within T's range; throws std::invalid_argument otherwise.
template <class T>
T WholeNumber(const nlohmann::json& v) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (v.is_number_unsigned()) {
        const auto n = v.get<uint64_t>();
        if (n <= kMax) return static_cast<T>(n);
    } else if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        const bool fits =
            n < 0 ? std::is_signed_v<T> && n >= static_cast<int64_t>(std::numeric_limits<T>::min())
                  : static_cast<uint64_t>(n) <= kMax;
        if (fits) return static_cast<T>(n);
    }
    throw std::invalid_argument("not a whole number in range");
}

/// `v` as a float when it is a finite JSON number within a float's range; throws std::invalid_argument
/// otherwise.
inline float SingleNumber(const nlohmann::json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= double{std::numeric_limits<float>::max()})
            return static_cast<float>(d);
    }
    throw std::invalid_argument("not a single");
}

}  // namespace mochuan
