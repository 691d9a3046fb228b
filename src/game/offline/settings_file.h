// The settings file beside the save (save/settings.json): the offline-play options, and what offline play
// needs of the moment the game was saved that save.sv does not keep (the map, idling, the wave size and the
// idle settings live only in memory). Written with every save; a missing or damaged file plays nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "persist/persist_result.h"

namespace mochuan {

class Game;

/// What the settings file holds.
struct SettingsRecord {
    OfflineOptions options{};
    int64_t saved_at = 0;           // seconds since the epoch by the wall clock, when the save was written
    uint64_t save_fingerprint = 0;  // the save written with it (`SaveFingerprint`)
    bool guaji_zhong = false;       // idling was on
    std::string ditu_mingcheng;     // the map idled on
    int wave_size = 1;              // 刷怪数量 1..3
    IdleSettings guaji_shezhi{};    // the idle settings' boxes and threshold
};

/// `settings.json` in a save folder.
std::filesystem::path SettingsFilePath(const std::filesystem::path& save_dir);

/// The record of `game` now, saved at `saved_at` with the save of `save_fingerprint`.
SettingsRecord SettingsRecordOf(const Game& game, int64_t saved_at, uint64_t save_fingerprint);

/// The file's text for a record.
std::string SettingsText(const SettingsRecord& record);

/// The record a text holds; nothing when the text is not a whole, sane record.
std::optional<SettingsRecord> ParseSettings(std::string_view text);

/// Writes the settings file beside the game's save atomically, stamped with the wall clock.
PersistResult WriteSettingsFile(const Game& game, uint64_t save_fingerprint);

/// The record in the settings file beside the game's save; nothing when it is missing or damaged.
std::optional<SettingsRecord> ReadSettingsFile(const Game& game);

/// The box "离线挂机" clicked: offline play on or off.
void ToggleOfflinePlay(GameState& s);

/// The most hours one start plays, as the box beside "离线挂机" takes them: a whole number of 1 to 99
/// hours; anything else leaves the cap as it was.
void TypeOfflineCap(GameState& s, std::string_view text);

}  // namespace mochuan
