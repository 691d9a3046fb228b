/*
 * Runs the desktop program's start-up. InfoAnswer and ParseArgs read the command line. start picks
 * the data folder, builds the game and takes the folder's lock, then opens the main window on an
 * existing save or shows the creation window. openMain either loads the save (offering a backup on
 * failure) and plays the offline time, or creates a new character, and then shows the main window.
 * start and openMain return -1 when a window stays open and the event loop should run; any other
 * value is an exit code.
 */
#include "app_shell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QProgressDialog>
#include <QStandardPaths>

#include "chinese_dialogs.h"
#include "core/dialog.h"
#include "creation_window.h"
#include "data_dir.h"
#include "engine/game.h"
#include "engine/random.h"
#include "flow/lifecycle.h"
#include "flow/offline_play.h"
#include "flow/saved_start.h"
#include "flow/timers.h"
#include "fonts.h"
#include "item_art.h"
#include "main_window.h"
#include "persist/instance_lock.h"
#include "persist/save_file.h"

namespace mochuan {
namespace {

// Qt's pixmap cache limit is in kilobytes, so this is 1 MB.
constexpr int kStyleCacheKb = 1024;

QString U(const char* s) {
    return QString::fromUtf8(s);
}

}  // namespace

namespace {

const char* const kUsage =
    "用法: mochuan [--data-dir 文件夹] [--tongji]\n"
    "墨川行：单机挂机武侠游戏。\n"
    "\n"
    "  --data-dir 文件夹  存档和设置放在这个文件夹（默认在程序旁，不可写时在用户文件夹）\n"
    "  --tongji           在主窗口旁打开统计窗口\n"
    "  --help, -h         显示这段说明后退出\n"
    "  --version          显示版本后退出\n";

}  // namespace

// Returns the help or version text if the command line asks for it, otherwise an empty string. It
// scans every argument, so `--help` anywhere wins over a bad argument elsewhere.
QString AppShell::InfoAnswer(const QStringList& args) {
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") return U(kUsage);
        if (args[i] == "--version") return U("墨川行 正式版" MOCHUAN_VERSION "\n");
        if (args[i] == "--data-dir") ++i;  // a folder named --help is still a folder
    }
    return {};
}

// Every argument must be known. A trailing `--data-dir` with no folder after it falls to the error
// branch, which appends the usage text.
bool AppShell::ParseArgs(const QStringList& args, Options& out, QString& error) {
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--data-dir" && i + 1 < args.size()) {
            out.data_dir = args[++i];
        } else if (a.startsWith("--data-dir=")) {
            // 11 is the length of "--data-dir=", so `--data-dir=/x` yields `/x`.
            out.data_dir = a.mid(11);
        } else if (a == "--tongji") {
            out.tongji = true;
        } else {
            error = U("未知或不完整的参数：") + a + "\n" + U(kUsage);
            return false;
        }
    }
    return true;
}

// ask_backup and tell start as the Chinese dialogs with no parent window. They are the only way
// start and loadOrOfferBackup reach the player.
AppShell::AppShell(Options options) : options_(std::move(options)) {
    ask_backup = [](const QString& question) {
        return AskPlayer(nullptr, question, U("读取备份"), U("退出"));
    };
    tell = [](const QString& title, const QString& text) { TellPlayer(nullptr, title, text); };
}

AppShell::~AppShell() = default;

// Returns 1 for a setup failure and 0 when another copy holds the folder. It returns -1 once a
// window is shown, either directly through openMain or via the creation window.
int AppShell::start() {
    InstallChineseTranslations();
    InstallGameFont();
    // The style keeps its drawn buttons and frames in the pixmap cache, 10 MB by default: every page shown
    // once filled it, and a window that runs all day needs little of it. They are cheap to draw again.
    QPixmapCache::setCacheLimit(kStyleCacheKb);
    const QString program_dir = QCoreApplication::applicationDirPath();
    const DataDirChoice dir = ChooseDataDir(
        options_.data_dir, program_dir, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!dir.error.isEmpty()) {
        tell(U("提示"), dir.error);
        return 1;
    }
    data_note_ = dir.note;

    GameSettings settings;
    settings.data_dir = dir.path.toStdString();
    settings.filler_seed = SystemSeed();
    if (options_.wall_clock) settings.wall_clock = options_.wall_clock;
    game_ = MakeGame(std::make_unique<SeededRandom>(SystemSeed()), settings);

    // Two copies on one save folder would overwrite each other's progress.
    lock_ = std::make_unique<InstanceLock>(game_->save_dir());
    // A lock held by another copy is a normal exit (0). Any other failure to acquire it is an
    // error (1).
    if (lock_->status() == InstanceLock::Status::HeldElsewhere) {
        tell(U(kAlreadyRunningTitle), U(kAlreadyRunningText));
        return 0;
    }
    if (!lock_->acquired()) {
        tell(U("提示"), QString::fromStdString(lock_->error()));
        return 1;
    }
    // With the folder ours, what a crash left half-written is nobody's.
    RemoveLeftoverTemporaryFiles(*game_);

    art_ = std::make_unique<ItemArt>(options_.pic_root.isEmpty() ? program_dir : options_.pic_root);
    // A save without its flag (a lost or damaged save.ini) still holds a character: load it, never create
    // over it.
    if (ReadFlagFile(game_->save_dir()) ||
        QFile::exists(QString::fromStdString(SaveFilePath(*game_).string())))
        return openMain(true, 0);

    creation_ = new CreationWindow(*art_);
    creation_->setAttribute(Qt::WA_DeleteOnClose);
    // openMain returns -1 once the main window is up, so the event loop continues. A failed load
    // returns 1, which ends the loop with that code.
    connect(creation_, &CreationWindow::created, this, [this](int gongfa) {
        const int code = openMain(false, gongfa);
        creation_->close();
        creation_ = nullptr;
        if (code >= 0) QCoreApplication::exit(code);
    });
    // Closing the creation window quits only while no main window exists.
    connect(creation_, &QDialog::rejected, this, [this] {
        if (!main_) QCoreApplication::quit();
    });
    creation_->show();
    return -1;
}

// Returns true when the game may start. This happens when the save plays directly, or when the
// player accepts the offered backup and it loads. Any note the backup start produces is added to
// the data note shown in the main window.
bool AppShell::loadOrOfferBackup() {
    const SavedStart start = StartSavedGame(*game_);
    switch (start.next) {
        case SavedStart::Next::Play:
            return true;
        case SavedStart::Next::Stop:
            tell(U("提示"), QString::fromStdString(start.text));
            return false;
        case SavedStart::Next::OfferBackup:
            break;
    }
    if (!ask_backup(QString::fromStdString(start.text))) return false;
    const BackupStart backup = StartFromBackup(*game_);
    if (!backup.ok) {
        tell(U("提示"), QString::fromStdString(backup.text));
        return false;
    }
    if (!backup.text.empty())
        data_note_ += (data_note_.isEmpty() ? "" : "；") + QString::fromStdString(backup.text);
    return true;
}

void AppShell::playOffline() {
    QElapsedTimer started;
    started.start();
    std::unique_ptr<QProgressDialog> bar;
    // The progress dialog appears only when offline play has run past 500 ms, so short catch-ups
    // show nothing. Its range is 0–1000: 3600 of 43200 seconds done gives 83. processEvents keeps
    // the dialog painting while the work runs.
    const OfflineOutcome outcome = PlayOfflineProgress(*game_, [&](int64_t done, int64_t total) {
        if (!bar && started.elapsed() > 500) {
            bar = std::make_unique<QProgressDialog>(U("离线挂机中……"), QString(), 0, 1000);
            bar->setWindowTitle(U("离线挂机"));
            bar->setMinimumDuration(0);
            bar->show();
        }
        if (bar) {
            bar->setValue(static_cast<int>(done * 1000 / total));
            QCoreApplication::processEvents();
        }
    });
    if (outcome.seconds > 0) ShowMessage(game_->state, OfflineReport(*game_, outcome));
}

int AppShell::openMain(bool load, int gongfa) {
    QString persist_note;
    if (load) {
        if (!loadOrOfferBackup()) return 1;
        playOffline();
    } else {
        const PersistResult r = NewGame(*game_, static_cast<uint8_t>(gongfa));
        // A failed first save does not stop play; the error is shown as a note in the main window.
        if (!r) persist_note = U("新人物未能存档：") + QString::fromStdString(r.error);
    }

    // The main window is built only after the state is loaded or created, so its first refresh
    // shows the final state.
    main_ = std::make_unique<MainWindow>(*game_, *art_);
    if (options_.boss_key) main_->installBossKey();
    if (!data_note_.isEmpty()) main_->note(data_note_);
    if (!persist_note.isEmpty()) main_->note(persist_note);
    main_->refresh();
    main_->show();
    if (options_.realtime) main_->startClock();
    if (options_.tongji) main_->showTongji();
    emit mainWindowShown();
    return -1;
}

}  // namespace mochuan
