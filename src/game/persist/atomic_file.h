// Whole-file reads and crash-safe whole-file writes, through the file layer (persist/file_layer.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persist/file_layer.h"
#include "persist/persist_result.h"

namespace mochuan {

/// Reads a whole file; one longer than `max_bytes` is refused before it is read.
FileBytes ReadWholeFile(const std::filesystem::path& path,
                        size_t max_bytes = std::numeric_limits<size_t>::max());

/// What the atomic writer adds to a file's name for its temporary file.
inline constexpr std::string_view kTemporarySuffix = ".tmp";

/// Replaces `path` with `bytes` so that a crash or a full disk leaves either the old file or the new one,
/// never a mix: the bytes go to `<name>.tmp` beside it, are flushed to the disk, renamed over `path`, and
/// the folder entry is flushed too. On failure the old file is untouched and the temporary file removed.
/// The temporary name is fixed: the instance lock keeps a second writer out of the folder.
PersistResult WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

/// The same for a text.
PersistResult WriteTextAtomically(const std::filesystem::path& path, std::string_view text);

/// Removes a file when it exists.
PersistResult RemoveFile(const std::filesystem::path& path);

/// Removes the temporary files that a crash in the middle of a write left in `dir` (the names ending in
/// `kTemporarySuffix`), then flushes the folder. Only for a folder whose lock is held: another writer's
/// temporary file is not a leftover.
void RemoveTemporaryFiles(const std::filesystem::path& dir);

/// Creates `dir` and its missing parents, flushing each new folder's parent so that the new name survives a
/// power cut.
PersistResult EnsureDirectory(const std::filesystem::path& dir);

}  // namespace mochuan
