#include "flow/save_flow.h"

#include <string_view>
#include <vector>

#include "core/dialog.h"
#include "crafting/working_slots.h"
#include "flow/side_record_plots.h"
#include "flow/side_record_progress.h"
#include "persist/atomic_file.h"
#include "persist/one_second_tick.h"
#include "persist/save_file.h"
#include "progress/progress_log.h"

namespace mochuan {
namespace {

// The side files that saves kept before the side record; read once, removed by the next save.
constexpr std::string_view kOldSideFiles[] = {"plots.txt", "settings.json", "progress.txt"};

std::optional<uint64_t> FingerprintOfFile(const std::filesystem::path& path) {
    const FileBytes file = ReadWholeFile(path, kMaxSaveBytes);
    if (!file.ok) return std::nullopt;
    return SaveFingerprint(file.bytes);
}

// Removes what older saves left: records of neither save.sv (`keep`) nor 备份.sv, and old side files.
void RemoveOlderRecords(Game& game, uint64_t keep) {
    const std::filesystem::path dir = game.save_dir();
    std::optional<uint64_t> backup;
    bool backup_read = false;
    for (const std::string& name : Files().List(dir)) {
        bool remove = false;
        if (const std::optional<uint64_t> f = SideRecordFingerprint(name);
            f && *f != keep && *f != game.state.session.unkept_newer_record) {
            if (!backup_read) {
                backup = FingerprintOfFile(BackupFilePath(game));
                backup_read = true;
            }
            remove = !backup || *f != *backup;
        }
        for (const std::string_view old : kOldSideFiles) remove = remove || name == old;
        if (remove) (void)RemoveFile(dir / name);  // a file left over is removed by a later save
    }
}

// One line for the battle log naming what a record's read could not take.
std::string SkippedNote(const std::string& file, const std::vector<std::string>& skipped) {
    constexpr size_t kNamed = 5;
    std::string note = "存档的附属记录 " + file + " 有 " + std::to_string(skipped.size()) + " 项未采用：";
    for (size_t k = 0; k < skipped.size() && k < kNamed; ++k) note += (k > 0 ? "、" : "") + skipped[k];
    if (skipped.size() > kNamed) note += "等";
    return note + "；其余照常读取";
}

// A record written by a newer version of the game is kept, with the save it belongs to, before this version
// writes a record of its own: `save/newer/<fingerprint>.v<version>.sv` and the record beside it, which the
// newer version can import. While that fails, the next save leaves the record where it is.
void KeepNewerRecord(Game& game, const std::filesystem::path& save_path,
                     const std::filesystem::path& record_path, const SideRecord& record) {
    const std::filesystem::path dir = NewerRecordsDir(game);
    const std::filesystem::path copy =
        dir / (FingerprintHex(record.save_fingerprint) + ".v" + std::to_string(record.version) + ".sv");
    const FileBytes save = ReadWholeFile(save_path, kMaxSaveBytes);
    const FileBytes side = ReadWholeFile(record_path, kMaxSideRecordBytes);
    PersistResult kept =
        save.ok && side.ok ? EnsureDirectory(dir) : PersistResult::Fail(save.ok ? side.error : save.error);
    // The record first, as everywhere: a copy never stands without its record.
    if (kept) kept = WriteFileAtomically(CompanionRecordPath(copy), side.bytes);
    if (kept) kept = WriteFileAtomically(copy, save.bytes);
    std::string note = "存档的附属记录由较新的版本写成（第 " + std::to_string(record.version) +
                       " 版，本版本是第 " + std::to_string(kSideRecordVersion) +
                       " 版）：本版本只读取它认识的部分。";
    if (kept) {
        game.state.session.unkept_newer_record = 0;
        note +=
            "原存档和记录另存为 save/newer/" + copy.filename().string() + "，回到新版本后可用“导入存档”取回";
    } else {
        game.state.session.unkept_newer_record = record.save_fingerprint;
        note += "另存原记录失败（" + kept.error + "），原记录留在原处";
    }
    NoteToPlayer(game.state, note);
}

std::optional<SideRecord> ReadRecordFile(Game& game, const std::filesystem::path& path, uint64_t fingerprint,
                                         bool& present) {
    const FileBytes file = ReadWholeFile(path, kMaxSideRecordBytes);
    present = !file.missing;
    if (file.missing) return std::nullopt;
    std::string why = file.error;
    std::optional<SideRecord> record;
    if (file.ok) {
        record = ParseSideRecord(
            std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), why);
        if (record && record->save_fingerprint != fingerprint) {
            record.reset();
            why = "属于另一个存档";
        }
    }
    if (!record) {
        NoteToPlayer(game.state, "存档的附属记录 " + path.filename().string() + " 未采用（" + why +
                                     "）：生产、工作台和进度按无记录读取");
    } else if (!record->skipped.empty()) {
        NoteToPlayer(game.state, SkippedNote(path.filename().string(), record->skipped));
    }
    return record;
}

// The side files of older versions, each read whole; nothing when missing or damaged.
std::optional<std::vector<PlotEntry>> ReadPlotFile(const Game& game, uint64_t save_fingerprint) {
    const FileBytes file = ReadWholeFile(PlotFilePath(game.save_dir()), 1 << 16);
    if (!file.ok) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    return ParsePlotFile(text, save_fingerprint);
}
std::optional<SettingsRecord> ReadSettingsFile(const Game& game) {
    const FileBytes file = ReadWholeFile(SettingsFilePath(game.save_dir()), 1 << 16);
    if (!file.ok) return std::nullopt;
    return ParseSettings(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}
std::optional<ProgressLog> ReadProgressFile(const Game& game) {
    const FileBytes file = ReadWholeFile(ProgressFilePath(game.save_dir()), 1 << 20);
    if (!file.ok) return std::nullopt;
    return ParseProgress(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

// What the side files of older versions say of the save of `fingerprint`; nothing when none matches.
std::optional<SideRecord> ReadOldSideFiles(Game& game, uint64_t fingerprint) {
    const std::optional<std::vector<PlotEntry>> plots = ReadPlotFile(game, fingerprint);
    std::optional<SettingsRecord> settings = ReadSettingsFile(game);
    if (settings && settings->save_fingerprint != fingerprint) settings.reset();
    if (!plots && !settings) return std::nullopt;
    SideRecord r;
    r.save_fingerprint = fingerprint;
    if (plots) r.plots = *plots;
    static const GameState empty_slots = [] {
        GameState s;
        s.workbench.qianghua_zhuangbei.is_equipment = true;  // the enhancement slot's empty form
        return s;
    }();
    for (const auto& slot : WorkingSlotsOf(empty_slots)) r.workbench.push_back({*slot.item, 0.0f});
    if (settings) {
        r.offline = *settings;
        // The progress file carried no fingerprint; it was written right after a settings file that matches.
        if (std::optional<ProgressLog> progress = ReadProgressFile(game)) r.progress = std::move(*progress);
    } else {
        r.offline = SettingsRecordOf(game, 0, fingerprint);
        r.offline.guaji_zhong = false;  // no record of the moment: no offline play
    }
    return r;
}

}  // namespace

std::filesystem::path NewerRecordsDir(const Game& game) {
    return game.save_dir() / "newer";
}

PersistResult SaveGame(Game& game) {
    SettleFillers(game);
    ScopedFlag guard(game.state.session.cundang_zhong);
    std::vector<uint8_t> bytes;
    if (PersistResult encoded = EncodeSaveFile(game.state, game.settings.cipher_key, bytes); !encoded)
        return encoded;
    const uint64_t fingerprint = SaveFingerprint(bytes);
    // The same save.sv as a newer version's that could not be kept aside: its record would be overwritten.
    if (fingerprint == game.state.session.unkept_newer_record)
        return PersistResult::Fail("较新版本的附属记录未能另存，这次不存档，以免覆盖它");
    const std::filesystem::path dir = game.save_dir();
    if (PersistResult made = EnsureDirectory(dir); !made) return made;
    const std::string record = SideRecordText(SideRecordOf(game, fingerprint, game.settings.wall_clock()));
    // The record first: a save.sv whose record is not on the disk yet would load without it.
    if (PersistResult r = WriteTextAtomically(SideRecordPath(dir, fingerprint), record); !r) return r;
    PersistResult written = WriteFileAtomically(SaveFilePath(game), bytes);
    if (!written) return written;
    written.fingerprint = fingerprint;
    RemoveOlderRecords(game, fingerprint);
    return written;
}

std::optional<SideRecord> FindSideRecord(Game& game, const std::filesystem::path& path,
                                         uint64_t fingerprint) {
    bool present = false;
    const bool in_save_folder = path.parent_path() == game.save_dir();
    const std::filesystem::path record_path =
        in_save_folder ? SideRecordPath(game.save_dir(), fingerprint) : CompanionRecordPath(path);
    std::optional<SideRecord> record = ReadRecordFile(game, record_path, fingerprint, present);
    // Only the save folder's record is ever replaced by this version; history copies and exports stay.
    if (record && record->version > kSideRecordVersion && in_save_folder && game.settings.write_files)
        KeepNewerRecord(game, path, record_path, *record);
    if (!record && !present && in_save_folder) record = ReadOldSideFiles(game, fingerprint);
    return record;
}

}  // namespace mochuan
