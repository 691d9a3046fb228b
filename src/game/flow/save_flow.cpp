#include "flow/save_flow.h"

#include <string_view>
#include <vector>

#include "core/dialog.h"
#include "crafting/working_slots.h"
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
        if (const std::optional<uint64_t> f = SideRecordFingerprint(name); f && *f != keep) {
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
    if (!record)
        NoteToPlayer(game.state, "存档的附属记录 " + path.filename().string() + " 未采用（" + why +
                                     "）：生产、工作台和进度按无记录读取");
    return record;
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

PersistResult SaveGame(Game& game) {
    SettleFillers(game);
    ScopedFlag guard(game.state.session.cundang_zhong);
    std::vector<uint8_t> bytes;
    if (PersistResult encoded = EncodeSaveFile(game.state, game.settings.cipher_key, bytes); !encoded)
        return encoded;
    const uint64_t fingerprint = SaveFingerprint(bytes);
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
    if (!record && !present && in_save_folder) record = ReadOldSideFiles(game, fingerprint);
    return record;
}

}  // namespace mochuan
