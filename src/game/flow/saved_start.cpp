#include "flow/saved_start.h"

#include <filesystem>

#include "flow/lifecycle.h"
#include "persist/atomic_file.h"
#include "persist/save_file.h"
#include "persist/save_history.h"

namespace mochuan {

void RemoveLeftoverTemporaryFiles(const Game& game) {
    RemoveTemporaryFiles(game.save_dir());
    RemoveTemporaryFiles(HistoryDir(game));
}

SavedStart StartSavedGame(Game& game) {
    const PersistResult r = ContinueGame(game);
    if (r.ok && !r.file_missing) return {};
    const std::string problem = r.file_missing ? "找不到存档文件 save/save.sv。" : r.error;
    if (ReadWholeFile(BackupFilePath(game), kMaxSaveBytes).missing)
        return {SavedStart::Next::Stop, problem + "\n备份存档 save/备份.sv 也不存在，游戏无法继续。"};
    return {SavedStart::Next::OfferBackup, problem + "\n\n是否读取备份存档 save/备份.sv？"};
}

BackupStart StartFromBackup(Game& game) {
    const PersistResult b = LoadGameFrom(game, BackupFilePath(game));
    if (!b.ok || b.file_missing) return {false, "备份存档也无法读取：" + b.error};
    if (!game.settings.write_files) return {true, {}};
    // The unreadable file is kept aside before the next autosave replaces it, written like every other file
    // of the folder: whole or not at all. A file longer than any save is no save to keep.
    const std::filesystem::path broken = SaveFilePath(game);
    const FileBytes file = ReadWholeFile(broken, kMaxSaveBytes);
    if (file.missing) return {true, {}};
    std::filesystem::path bad = broken;
    bad += ".bad";
    const PersistResult kept =
        file.ok ? WriteFileAtomically(bad, file.bytes) : PersistResult::Fail(file.error);
    if (!kept) return {true, "已读取备份存档，无法读取的存档未能另存：" + kept.error};
    return {true, "已读取备份存档，无法读取的存档另存为 save.sv.bad"};
}

}  // namespace mochuan
