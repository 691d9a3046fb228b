// Saving and finding what a save left beside it. A save is one commit: the side record of the new save.sv is
// made durable first, then save.sv replaces the old one, then the records of older saves go. A crash or a
// power cut at any step leaves the game before the save or the game after it, side record included.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/game.h"
#include "flow/side_record.h"
#include "persist/persist_result.h"

namespace mochuan {

/// Saves the game: encodes save.sv, writes the side record of those exact bytes, replaces save.sv, then
/// removes side records that belong to neither save.sv nor 备份.sv, and the side files of older versions.
/// `cundang_zhong` is set meanwhile. On failure save.sv and its record are those of before.
PersistResult SaveGame(Game& game);

/// The folder that keeps the records of newer versions with their saves: `save/newer`.
std::filesystem::path NewerRecordsDir(const Game& game);

/// The side record of the save file `path` just read (`fingerprint`): in the save folder the record named
/// by the fingerprint, or the side files of older versions when they match that save; beside any other
/// save file its companion record, when it matches. A damaged or foreign record is not taken, and the
/// battle log says so; so does a record of which entries were skipped. A record in the save folder written
/// by a newer version is kept with its save under `save/newer/` (`NewerRecordsDir`) before this version
/// replaces it.
std::optional<SideRecord> FindSideRecord(Game& game, const std::filesystem::path& path, uint64_t fingerprint);

}  // namespace mochuan
