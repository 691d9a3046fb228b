// The save history: copies of save.sv in save/history/, beside the one backup 备份.sv. Each copy is named by
// the wall-clock time it was made, in UTC ("20261213-054800.sv"), so that names sort by time. As copies age
// they are thinned by bands: for the last 2 hours one copy a 10-minute slot, for the last day one an hour,
// for the last week one a day; older copies are dropped. Slots are counted from the epoch (slot k of a band
// holds the times k·slot … (k+1)·slot − 1), and a band keeps the newest copy of each of its slots, so the
// history holds at most 13 + 23 + 7 copies. A copy written in the future (a clock put back) counts as new.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "persist/persist_result.h"

namespace mochuan {

/// One band of the history: the copies younger than `max_age` seconds (and older than the band before)
/// keep the newest copy of each `slot` seconds.
struct HistoryBand {
    int64_t max_age;
    int64_t slot;
};

inline constexpr std::array<HistoryBand, 3> kHistoryBands = {{
    {2 * 3600, 600},
    {24 * 3600, 3600},
    {7 * 24 * 3600, 24 * 3600},
}};

/// `save/history` under the game's data folder.
std::filesystem::path HistoryDir(const Game& game);

/// The file name of a copy made at `seconds` since the epoch: "YYYYMMDD-HHMMSS.sv" in UTC.
std::string HistoryName(int64_t seconds);

/// The time that a copy's name stands for; nothing for any other name (paths, "..", other files).
std::optional<int64_t> HistoryTime(std::string_view name);

/// "2026-12-13 05:48:00", the time of a copy in UTC.
std::string HistoryTimeText(int64_t seconds);

/// Whether a new copy is due at `now`: no copy of `times` lies in now's 10-minute slot.
bool HistoryCopyDue(std::span<const int64_t> times, int64_t now);

/// The copies of `times` that the bands drop at `now`: those older than the last band, and in each band
/// every copy but the newest of its slot.
std::vector<int64_t> HistoryCopiesToDrop(std::span<const int64_t> times, int64_t now);

/// The names of the copies in the history folder, oldest first; other files are not copies.
std::vector<std::string> ListHistoryNames(const Game& game);

/// The path of the copy named `name`, but only when `name` is one of `ListHistoryNames`: a name from
/// outside never reaches another file.
std::optional<std::filesystem::path> HistoryCopyPath(const Game& game, std::string_view name);

/// Writes `bytes` as a new copy named by the wall clock (the next free second when that name is taken),
/// but only when they decode as a whole game; a damaged save is never copied. The save's side record
/// `record` (when not empty) goes beside it first, as its companion record. Drops nothing.
PersistResult AddToHistory(Game& game, std::span<const uint8_t> bytes, std::span<const uint8_t> record = {});

/// The minute's care of the history, after the backup: when a copy is due, copies save.sv (only when it
/// decodes) with its side record, then drops what the bands drop: the copies, then their records and any
/// record left without its copy, the folder flushed after each step, so that no power cut leaves a copy
/// without its record. Without a due copy it only lists the folder.
PersistResult KeepHistory(Game& game);

}  // namespace mochuan
