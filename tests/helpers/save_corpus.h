// What the save corpus (tests/data/saves) needs beside the game: the state a save folder starts as, printed
// as JSON; the first place where two such prints part; and the SHA-256 of a file, which the corpus's manifest
// lists for every released file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace mochuan::testing {

/// Starts the game on `data_dir/save` as the window does (`StartSavedGame`), with the computer's clock
/// reading `wall_clock`, and prints everything the start brought back: `start` (how the start went on),
/// `state` (every part of the saved game: the simulator's state JSON without what a run only holds, with the
/// least win chance `shenglv_xiaxian` and the progress samples `progress`, which it leaves out),
/// `side_record_taken`, `offline_due` (the offline play the start would play next), `backup` (备份.sv loaded
/// as the start's offer loads it, in brief) and `history` (each copy of the save history loaded as 恢复存档
/// loads it, in brief). Writes nothing: offline play is not played.
nlohmann::json StartedSaveJson(const std::filesystem::path& data_dir, int64_t wall_clock);

/// Where `actual` first parts from `expected`, as a path of keys and indexes ("state.beibao[3].mingzi:
/// expected …, got …"); empty when every key of `expected` holds the same value in `actual`. Keys that only
/// `actual` has are not differences: a later version may print more than an older one knew.
std::string FirstDifference(const nlohmann::json& expected, const nlohmann::json& actual,
                            const std::string& where = "");

/// The SHA-256 of `bytes` as 64 lower-case hex digits.
std::string Sha256Hex(std::span<const uint8_t> bytes);

}  // namespace mochuan::testing
