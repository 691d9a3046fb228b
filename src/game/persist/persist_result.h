#pragma once

#include <string>

namespace mochuan {

/// Outcome of a file operation: ok, or a clear one-line message for the player or the log.
struct PersistResult {
    bool ok = true;
    std::string error;

    static PersistResult Ok() { return {}; }
    static PersistResult Fail(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace mochuan
