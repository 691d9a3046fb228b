// The side record's offline part: what offline play needs of the moment the game was saved that save.sv does
// not keep (the map, idling, the wave size and the idle settings live only in memory), with the offline-play
// options. Saves written before the side record kept it in save/settings.json, which a load still reads once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/game_state.h"
#include "saved/saved_field.h"

namespace mochuan {

class Game;

/// What the settings file holds.
struct SettingsRecord {
    OfflineOptions options{};
    int64_t saved_at = 0;              // seconds since the epoch by the wall clock, when the save was written
    uint64_t save_fingerprint = 0;     // the save written with it (`SaveFingerprint`)
    bool guaji_zhong = false;          // idling was on
    std::string ditu_mingcheng;        // the map idled on
    int wave_size = 1;                 // 刷怪数量 1..3
    IdleSettings guaji_shezhi{};       // the idle settings' boxes and threshold
    WinChanceFloor shenglv_xiaxian{};  // the least win chance of the automatic challenges (told: unused)
};

/// `settings.json` in a save folder.
std::filesystem::path SettingsFilePath(const std::filesystem::path& save_dir);

/// The record of `game` now, saved at `saved_at` with the save of `save_fingerprint`.
SettingsRecord SettingsRecordOf(const Game& game, int64_t saved_at, uint64_t save_fingerprint);

/// The record as one JSON object, without the time and the fingerprint (the side record holds those once).
void WriteOffline(const SettingsRecord& record, JsonOut& out);

/// Reads an object as `WriteOffline` writes it into `record`, which holds the defaults: what cannot be taken
/// (an unknown map, a value of the wrong kind or out of range) is skipped alone and noted under `where`.
void ReadOffline(const nlohmann::json& j, SettingsRecord& record, ReadNotes& notes, std::string_view where);

/// The old settings file's text for a record (only tests write it now, as older games did).
std::string SettingsText(const SettingsRecord& record);

/// The record an old settings file's text holds; nothing when it is no JSON object or lacks its time or its
/// save. Other values that cannot be taken keep their defaults.
std::optional<SettingsRecord> ParseSettings(std::string_view text);

}  // namespace mochuan
