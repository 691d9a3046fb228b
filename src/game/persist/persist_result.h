#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace mochuan {

/// Outcome of a file operation: ok, or a clear one-line message for the player or the log.
struct PersistResult {
    bool ok = true;
    std::string error;
    /// Set by a load that found no save file: nothing was read, the state was only rebuilt. The caller
    /// decides whether that is a fresh start or a reason to offer the backup.
    bool file_missing = false;
    /// The fingerprint of the save file's bytes read or written (`SaveFingerprint`); 0 when none.
    uint64_t fingerprint = 0;

    static PersistResult Ok() { return {}; }
    static PersistResult Fail(std::string message) { return {false, std::move(message), false, 0}; }
    explicit operator bool() const { return ok; }
};

}  // namespace mochuan
