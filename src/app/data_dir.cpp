#include "data_dir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace mochuan {

QString InstalledEntryPath(const QString& program_dir) {
    return QDir::cleanPath(program_dir + "/../share/applications/" MOCHUAN_APP_ID ".desktop");
}

bool SaveFolderWritable(const QString& dir) {
    if (dir.isEmpty() || !QDir().mkpath(dir + "/save")) return false;
    QTemporaryFile probe(dir + "/save/.write-test-XXXXXX");
    return probe.open();
}

DataDirChoice ChooseDataDir(const QString& override_dir, const QString& program_dir,
                            const QString& user_dir) {
    DataDirChoice c;
    if (!override_dir.isEmpty()) {
        c.path = QDir(override_dir).absolutePath();
        if (!SaveFolderWritable(c.path)) {
            c.error = QString::fromUtf8("无法写入数据目录：") + QDir::toNativeSeparators(c.path + "/save");
        }
        return c;
    }
    // An installed copy never writes beside itself, even where it could (root under /usr, a prefix in the
    // player's home): the program folder is shared, replaced by updates, or a bin folder on the PATH.
    const bool installed = QFile::exists(InstalledEntryPath(program_dir));
    if (!installed && SaveFolderWritable(program_dir)) {
        c.path = QDir(program_dir).absolutePath();
        return c;
    }
    c.path = QDir(user_dir).absolutePath();
    if (!SaveFolderWritable(c.path)) {
        c.error = QString::fromUtf8("程序目录和用户数据目录都无法写入：") + QDir::toNativeSeparators(c.path);
        return c;
    }
    c.note = QString::fromUtf8(installed ? "存档保存在：" : "程序目录不可写，存档保存在：") +
             QDir::toNativeSeparators(c.path + "/save");
    return c;
}

}  // namespace mochuan
