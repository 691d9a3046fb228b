// The save files in the save folder: save.sv (the enciphered game), 备份.sv (its backup copy) and save.ini
// (the flag that a character exists). Plain text exists only in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"  // FingerprintHex, which names the side records
#include "engine/game.h"
#include "persist/persist_result.h"

namespace mochuan {

/// `save/save.sv` under the game's data folder.
std::filesystem::path SaveFilePath(const Game& game);
/// `save/备份.sv` under the game's data folder.
std::filesystem::path BackupFilePath(const Game& game);
/// `save.ini` in a save folder.
std::filesystem::path FlagFilePath(const std::filesystem::path& save_dir);

/// A fingerprint of a save file's bytes (64-bit FNV-1a), which binds a side record to the save it was
/// written with.
uint64_t SaveFingerprint(std::span<const uint8_t> bytes);

/// The side record of the save of `fingerprint` in a save folder: "side-<16 hex digits>.json". The folder
/// holds the records of save.sv and of 备份.sv.
std::filesystem::path SideRecordPath(const std::filesystem::path& save_dir, uint64_t fingerprint);

/// The fingerprint that a side record's file name in a save folder carries; nothing for any other name.
std::optional<uint64_t> SideRecordFingerprint(std::string_view file_name);

/// The side record that travels with a save file outside the save folder (a copy of the history, an
/// exported file): "<name>.side.json" in place of "<name>.sv".
std::filesystem::path CompanionRecordPath(const std::filesystem::path& save_file);

/// The largest save file a load reads: a save is about 20 KB, so anything this long is not one.
inline constexpr size_t kMaxSaveBytes = 1u << 20;

/// Sets a save or load guard (`cundang_zhong`, `dudang_zhong`) for the length of a scope.
class ScopedFlag {
  public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    ~ScopedFlag() { flag_ = false; }

  private:
    bool& flag_;
};

/// The bytes of save.sv for a state: the plain text in code page 936, enciphered with RC4 under `key`.
PersistResult EncodeSaveFile(const GameState& s, std::string_view key, std::vector<uint8_t>& out);

/// Deciphers save.sv bytes and reads them into `s` (pass a copy: on failure `s` is partly overwritten).
PersistResult DecodeSaveFile(std::span<const uint8_t> bytes, std::string_view key, GameState& s);

/// Reads the plain code-page-936 text (already deciphered) into `s`, as `DecodeSaveFile` does after RC4.
PersistResult DecodePlainSaveText(std::span<const uint8_t> gbk, GameState& s);

/// Reads a save file into the game's state and nothing more; `dudang_zhong` is set meanwhile. The file is
/// read into a copy of the state, which replaces the state only when the whole file was read; a file longer
/// than `kMaxSaveBytes` is refused before it is read. A missing file
/// reads nothing and is reported by `file_missing` (ok stays true). An empty or broken file is an error
/// naming the problem; the state and the file are left as they were, so the caller can offer 备份.sv.
/// Loading a game is more than this: see `LoadGameFrom` in flow/lifecycle.h.
PersistResult ReadSaveFile(Game& game, const std::filesystem::path& path);

/// Copies save.sv to 备份.sv atomically, but only when save.sv itself loads: a damaged or missing save.sv
/// never replaces a good backup.
PersistResult BackupSaveFile(Game& game);

/// Writes save.ini saying that a character exists ("#TRUE#" CR LF), creating the folder when missing.
PersistResult WriteFlagFile(const std::filesystem::path& save_dir);

/// Whether save.ini says that a character exists; false when it is missing or says anything else.
bool ReadFlagFile(const std::filesystem::path& save_dir);

}  // namespace mochuan
