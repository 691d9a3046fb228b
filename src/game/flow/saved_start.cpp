#include "flow/saved_start.h"

#include <filesystem>
#include <system_error>

#include "flow/lifecycle.h"
#include "persist/save_file.h"

namespace mochuan {

SavedStart StartSavedGame(Game& game) {
    const PersistResult r = ContinueGame(game);
    if (r.ok && !r.file_missing) return {};
    const std::string problem = r.file_missing ? "找不到存档文件 save/save.sv。" : r.error;
    std::error_code ec;
    if (!std::filesystem::exists(BackupFilePath(game), ec))
        return {SavedStart::Next::Stop, problem + "\n备份存档 save/备份.sv 也不存在，游戏无法继续。"};
    return {SavedStart::Next::OfferBackup, problem + "\n\n是否读取备份存档 save/备份.sv？"};
}

BackupStart StartFromBackup(Game& game) {
    const PersistResult b = LoadGameFrom(game, BackupFilePath(game));
    if (!b.ok || b.file_missing) return {false, "备份存档也无法读取：" + b.error};
    // The unreadable file is kept aside before the next autosave replaces it.
    const std::filesystem::path broken = SaveFilePath(game);
    std::filesystem::path bad = broken;
    bad += ".bad";
    std::error_code ec;
    if (!game.settings.write_files || !std::filesystem::exists(broken, ec)) return {true, {}};
    std::filesystem::remove(bad, ec);
    std::filesystem::copy_file(broken, bad, ec);
    return {true, "已读取备份存档，无法读取的存档另存为 save.sv.bad"};
}

}  // namespace mochuan
