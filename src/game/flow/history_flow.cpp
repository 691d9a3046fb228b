/*
 * Handles what the player does with save files: checking a file by decoding it into a throwaway
 * state, keeping the current game in the save history, restoring a history copy, exporting,
 * importing, and listing the history. A file is always checked before KeepAndLoad, and KeepAndLoad
 * loads only after the current game has been kept, so an unreadable file or a failed keep loads
 * nothing. Restoring by name, exporting and importing are refused while a save or load is in
 * progress. The ByHand functions run these and report through Tell: a refusal in a dialog, a
 * success in the battle log.
 */
#include "flow/history_flow.h"

#include <memory>
#include <vector>

#include "core/dialog.h"
#include "flow/lifecycle.h"
#include "flow/save_flow.h"
#include "flow/side_record.h"
#include "persist/atomic_file.h"
#include "persist/one_second_tick.h"
#include "persist/save_file.h"
#include "persist/save_history.h"
#include "world/maps.h"

namespace mochuan {
namespace {

// Whether a copy's bytes decode as a whole game; the reason when not.
PersistResult CheckHistoryCopy(const Game& game, std::span<const uint8_t> bytes, GameState& scratch) {
    // An empty copy is refused before decoding, with its own reason.
    if (bytes.empty()) return PersistResult::Fail("存档是空的");
    return DecodeSaveFile(bytes, game.settings.cipher_key, scratch);
}

// The furthest map a copy has unlocked: the file does not keep the map being played.
std::string FurthestMap(const World& world) {
    // Starts at map 0, so a copy with no open map still names the first one; the loop keeps the
    // highest open index, so maps 0, 1 and 3 open give map 3.
    int furthest = 0;
    for (int k = 0; k < kMapCount; ++k) {
        if (MapOpen(world, k)) furthest = k;
    }
    return std::string(kMaps[static_cast<size_t>(furthest)].name);
}

// A view of the string's own bytes; it is valid only while the string lives, which in
// KeepCurrentGameInHistory covers the AddToHistory call.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Keeps the current game in the history, then loads `path` through the load of every start.
PersistResult KeepAndLoad(Game& game, const std::filesystem::path& path) {
    // When the current game cannot be kept, nothing is loaded and the reason is returned with a
    // prefix.
    if (PersistResult kept = KeepCurrentGameInHistory(game); !kept) {
        kept.error = "当前游戏未能存入历史，未载入：" + kept.error;
        return kept;
    }
    return LoadGameFrom(game, path);
}

// A path as the player's system writes it.
std::string Shown(const std::filesystem::path& path) {
    // The path is copied first because make_preferred changes its path in place.
    return std::filesystem::path(path).make_preferred().string();
}

// Tells the player how a menu item went: a refusal in the dialog, with `refused` before its reason; a
// success in the battle log.
PersistResult Tell(Game& game, PersistResult r, std::string_view refused, std::string_view done) {
    // RestoreByHand passes an empty prefix, so its refusal shows the reason alone.
    if (!r) {
        ShowMessage(game.state, std::string(refused) + r.error);
    } else {
        NoteToPlayer(game.state, done);
    }
    return r;
}

}  // namespace

PersistResult CheckSaveFile(const Game& game, const std::filesystem::path& path) {
    // The checks run in order: too large, unreadable or missing, empty, then a full decode; each
    // message names only the file's name.
    const FileBytes file = ReadWholeFile(path, kMaxSaveBytes);
    const std::string name = path.filename().string();
    if (file.too_large) return PersistResult::Fail("文件 " + name + " 太大，不是存档");
    if (!file.ok) return PersistResult::Fail(file.missing ? "找不到文件 " + name : file.error);
    if (file.bytes.empty()) return PersistResult::Fail("文件 " + name + " 是空的");
    // The file is decoded into a throwaway state, so checking never touches the game's own state.
    auto scratch = std::make_unique<GameState>();
    if (PersistResult read = DecodeSaveFile(file.bytes, game.settings.cipher_key, *scratch); !read)
        return PersistResult::Fail("文件 " + name + " 不是完整的存档：" + read.error);
    return PersistResult::Ok();
}

PersistResult KeepCurrentGameInHistory(Game& game) {
    // Settled first, so the encoded state carries the filler draws that timer ticks left pending.
    SettleFillers(game);
    std::vector<uint8_t> bytes;
    if (PersistResult encoded = EncodeSaveFile(game.state, game.settings.cipher_key, bytes); !encoded)
        return encoded;
    // The side record is tied to these exact bytes by their fingerprint and stamped with the wall
    // clock.
    const std::string record =
        SideRecordText(SideRecordOf(game, SaveFingerprint(bytes), game.settings.wall_clock()));
    return AddToHistory(game, bytes, Bytes(record));
}

PersistResult RestoreFromHistory(Game& game, std::string_view name) {
    if (SaveOrLoadInProgress(game.state.session)) return PersistResult::Fail(kBusyMessage);
    const std::optional<std::filesystem::path> path = HistoryCopyPath(game, name);
    if (!path) return PersistResult::Fail("存档历史中没有 " + std::string(name));
    // The copy is checked before KeepAndLoad, so an unreadable copy never adds the current game to
    // the history.
    if (PersistResult check = CheckSaveFile(game, *path); !check) return check;
    return KeepAndLoad(game, *path);
}

PersistResult RestoreOverLostSave(Game& game, std::string_view name) {
    const std::optional<std::filesystem::path> path = HistoryCopyPath(game, name);
    if (!path) return PersistResult::Fail("存档历史中没有 " + std::string(name));
    if (PersistResult check = CheckSaveFile(game, *path); !check) return check;
    // Unlike RestoreFromHistory, this neither refuses while busy nor keeps the current game first;
    // only a successful load marks the game as started.
    PersistResult loaded = LoadGameFrom(game, *path);
    if (loaded) game.state.session.game_started = true;
    return loaded;
}

PersistResult ExportSave(Game& game, const std::filesystem::path& target) {
    if (SaveOrLoadInProgress(game.state.session)) return PersistResult::Fail(kBusyMessage);
    PersistResult saved = SaveGame(game);
    if (!saved) return saved;
    // The export copies the bytes SaveGame has just written to disk, not a fresh encoding.
    const FileBytes file = ReadWholeFile(SaveFilePath(game), kMaxSaveBytes);
    if (!file.ok) return PersistResult::Fail(file.error);
    // The record travels beside the file, written first, so that an import brings back the working slots
    // and the plots too.
    const FileBytes record =
        ReadWholeFile(SideRecordPath(game.save_dir(), saved.fingerprint), kMaxSideRecordBytes);
    // A side record that cannot be read does not stop the export: the save file is written alone.
    if (record.ok) {
        if (PersistResult r = WriteFileAtomically(CompanionRecordPath(target), record.bytes); !r) return r;
    }
    return WriteFileAtomically(target, file.bytes);
}

PersistResult ImportSave(Game& game, const std::filesystem::path& source) {
    if (SaveOrLoadInProgress(game.state.session)) return PersistResult::Fail(kBusyMessage);
    if (PersistResult check = CheckSaveFile(game, source); !check) return check;
    return KeepAndLoad(game, source);
}

std::string RestoreQuestion(std::string_view time) {
    return "恢复 " + std::string(time) + " 的存档吗？\n当前的游戏先存入存档历史。";
}

PersistResult RestoreByHand(Game& game, std::string_view name, std::string_view time) {
    return Tell(game, RestoreFromHistory(game, name), "",
                "已恢复 " + std::string(time) + " 的存档，恢复前的游戏已存入存档历史");
}

PersistResult ExportByHand(Game& game, const std::filesystem::path& target) {
    return Tell(game, ExportSave(game, target), "导出存档失败：", "存档已导出到 " + Shown(target));
}

// Only a refusal is shown; a file that passes the check says nothing to the player.
PersistResult CheckImportByHand(Game& game, const std::filesystem::path& source) {
    PersistResult check = CheckSaveFile(game, source);
    if (!check) ShowMessage(game.state, "导入存档失败：" + check.error);
    return check;
}

std::string ImportQuestion(const std::filesystem::path& source) {
    return "导入存档 " + Shown(source) + " 吗？\n当前的游戏先存入存档历史。";
}

PersistResult ImportByHand(Game& game, const std::filesystem::path& source) {
    return Tell(game, ImportSave(game, source), "导入存档失败：",
                "已导入存档 " + Shown(source) + "，导入前的游戏已存入存档历史");
}

std::vector<HistoryEntry> ReadHistory(const Game& game) {
    std::vector<HistoryEntry> entries;
    auto scratch = std::make_unique<GameState>();
    const std::vector<std::string> names = ListHistoryNames(game);
    // The names are walked from last to first, so the entries come out in the reverse of
    // ListHistoryNames' order.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        HistoryEntry e;
        e.name = *it;
        e.time = *HistoryTime(e.name);
        const FileBytes file = ReadWholeFile(HistoryDir(game) / e.name, kMaxSaveBytes);
        PersistResult read =
            file.ok ? CheckHistoryCopy(game, file.bytes, *scratch) : PersistResult::Fail(file.error);
        e.ok = read.ok;
        // Level, gold and furthest map are read only from a copy that decoded in full; a failed
        // one carries its reason instead.
        if (read) {
            e.dengji = scratch->character.dengji;
            e.jinbi = scratch->character.jinbi;
            e.map = FurthestMap(scratch->world);
        } else {
            e.error = read.error;
        }
        *scratch = GameState{};
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace mochuan
