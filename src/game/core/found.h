// The optional index of a look-up, made where it is used.
#pragma once

#include <optional>

namespace mochuan {

/// `k`, or none for a negative `k`. A look-up asked at every blow or every read value returns a plain
/// index (-1 for none) from its call, and an inline wrapper in its header makes the optional with this:
/// returned from a call, the optional was stored in two parts and read back as one, which the processor
/// cannot serve from the two stores and waits for.
inline std::optional<int> Found(int k) {
    return k < 0 ? std::nullopt : std::optional<int>(k);
}

}  // namespace mochuan
