// The side record: everything a restart restores beyond save.sv, in one JSON file bound to the exact save.sv
// it was written with (by the fingerprint of its bytes). The plots that run or wait, the working slots, the
// offline-play options and what offline play needs of the moment of the save, and the progress samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records.h"
#include "engine/game.h"
#include "flow/side_record_offline.h"
#include "production/plot_entries.h"
#include "saved/saved_field.h"

namespace mochuan {

/// What one working slot holds.
struct WorkingSlotContent {
    ItemRecord item{};
    float count = 0;
    bool operator==(const WorkingSlotContent&) const = default;
};

/// The side record of one save.
struct SideRecord {
    uint64_t save_fingerprint = 0;
    int version = kSideRecordVersion;  // the version of the program that wrote it
    /// The wall clock of the save, the offline options and the idling of that moment (its own fingerprint
    /// and time are those above).
    SettingsRecord offline{};
    std::vector<PlotEntry> plots;
    std::vector<WorkingSlotContent> workbench;  // the eleven working slots in `WorkingSlotsOf` order
    ProgressLog progress{};                     // `jingyan_before` counts the experience of every start
    std::vector<std::string> skipped;           // what a read could not take, each with its place and why
};

/// The largest side record a load reads; with every sample of the progress log it takes about 100 KB.
inline constexpr size_t kMaxSideRecordBytes = 4u << 20;

/// The record of `game` now, for the save of `fingerprint` written at `saved_at` (wall clock).
SideRecord SideRecordOf(const Game& game, uint64_t fingerprint, int64_t saved_at);

/// The record's file text: one line of JSON.
std::string SideRecordText(const SideRecord& record);

/// The record a text holds, as far as it can be read: of any version, older or newer. A missing field takes
/// its default, an unknown one is ignored, and an entry that cannot be taken (an unknown item or map, a value
/// of the wrong kind or out of range) is skipped alone and listed in `skipped`. Nothing, with the reason in
/// `why`, only when the text is no JSON object or does not say what it is and which save it belongs to.
std::optional<SideRecord> ParseSideRecord(std::string_view text, std::string& why);

/// Brings a record back onto a game just loaded from its save (working slots empty, every plot idle):
/// working slots, plots, offline options, the least win chance and progress samples.
void ApplySideRecord(Game& game, const SideRecord& record);

/// The record as JSON, as its file holds it.
nlohmann::json SideRecordJson(const SideRecord& record);

}  // namespace mochuan
