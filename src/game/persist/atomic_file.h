// Whole-file reads and crash-safe whole-file writes. The platform calls live here and nowhere else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "persist/persist_result.h"

namespace mochuan {

/// The bytes of a file, or why there are none.
struct FileBytes {
    bool ok = false;
    bool missing = false;  // the file does not exist (not an error by itself)
    std::vector<uint8_t> bytes;
    std::string error;
};

/// Reads a whole file.
FileBytes ReadWholeFile(const std::filesystem::path& path);

/// Replaces `path` with `bytes` so that a crash or a full disk leaves either the old file or the new one,
/// never a mix: the bytes go to `<name>.tmp` beside it, are flushed to the disk, renamed over `path`, and
/// the directory entry is flushed too. On failure the old file is untouched and the temporary file removed.
/// The temporary name is fixed: the instance lock keeps a second writer out of the directory.
PersistResult WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

/// Creates `dir` and its parents when missing.
PersistResult EnsureDirectory(const std::filesystem::path& dir);

}  // namespace mochuan
