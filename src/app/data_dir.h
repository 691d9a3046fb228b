// Where the game keeps its `save` folder: beside the program, or where --data-dir says, or, for an installed
// copy or when the program's folder cannot be written, in the player's own data folder.
#pragma once

#include <QString>

namespace mochuan {

struct DataDirChoice {
    QString path;   // the folder that holds `save/`
    QString note;   // what the log should say about the choice; empty for the usual place
    QString error;  // set when no usable folder was found
};

/// Picks the data folder. `override_dir` is the --data-dir argument (empty when absent); `program_dir`
/// the program's folder; `user_dir` the per-user data folder used for an installed copy or when the
/// program's folder is read-only.
DataDirChoice ChooseDataDir(const QString& override_dir, const QString& program_dir, const QString& user_dir);

/// The desktop entry that `cmake --install` and the package put beside the program's bin folder: where it
/// exists, the program is an installed copy.
QString InstalledEntryPath(const QString& program_dir);

/// Whether `dir/save` exists or can be made, and a file can be written in it.
bool SaveFolderWritable(const QString& dir);

}  // namespace mochuan
