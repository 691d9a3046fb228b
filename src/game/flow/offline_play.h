// Offline play, opt-in ("离线挂机" in 挂机设置): at a start, the game plays the time it was closed, capped,
// idling where the player left it with the same idle settings, by the same steps as `mochuan-sim run`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "flow/idle_run.h"
#include "flow/side_record_offline.h"

namespace mochuan {

/// What offline play did.
struct OfflineOutcome {
    int64_t seconds = 0;  // game time played; 0 when nothing was played
    RunStart start{};     // the game before it
};

/// The seconds offline play plays at `now` for the side record's `record` of the save just read
/// (`save_fingerprint`): none without a record, with the option off, when idling was off, when the record
/// belongs to another save, or when the clock went backwards; else the time since the save, capped.
int64_t OfflineSecondsDue(const std::optional<SettingsRecord>& record, uint64_t save_fingerprint,
                          int64_t now);

/// At a start, right after `ContinueGame`: plays the offline play due (`offline_due`, which it spends),
/// idling on the map of the side record with its wave size and idle settings, calling `progress` between
/// slices. The game then idles on as it was left.
OfflineOutcome PlayOfflineProgress(Game& game, const PlayProgress& progress = {});

/// "1小时2分3秒", "5分0秒", "9秒".
std::string DurationText(int64_t seconds);

/// The message that tells the player what offline play did: time played, victories, defeats, experience,
/// level, gold, drops and drops lost to a full backpack.
std::string OfflineReport(const Game& game, const OfflineOutcome& outcome);

}  // namespace mochuan
