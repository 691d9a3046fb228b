// The program around the windows: data folder, one running copy, the creation window or the loaded
// character, the main window and its clock.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace mochuan {

class CreationWindow;
class Game;
class InstanceLock;
class ItemArt;
class MainWindow;

class AppShell : public QObject {
    Q_OBJECT
  public:
    struct Options {
        QString data_dir;      // --data-dir; empty = beside the program
        QString pic_root;      // folder that may hold pic/; empty = the program's folder
        bool realtime = true;  // follow real time (tests advance the game by hand)
        bool boss_key = true;
        bool tongji = false;  // --tongji: open the designers' window 统计 beside the main window
        std::function<int64_t()> wall_clock;  // the computer's clock for offline play; empty = the system's
    };

    /// Reads the command line; false with `error` set for an unknown or incomplete argument.
    static bool ParseArgs(const QStringList& args, Options& out, QString& error);
    /// The answer to --help or --version among `args` (read before any window exists, so it needs no
    /// display); empty when neither is asked for.
    static QString InfoAnswer(const QStringList& args);

    explicit AppShell(Options options);
    ~AppShell() override;

    /// Starts the game. Returns an exit code when the program must end at once (second copy, no usable
    /// data folder, unreadable save), or -1 when the windows are up and the event loop should run.
    int start();

    /// Asked when the save file cannot be read: the question names the problem and offers the backup;
    /// true = load the backup.
    std::function<bool(const QString& question)> ask_backup;
    /// Tells the player something that ends the start (a second copy, a broken save with no backup).
    std::function<void(const QString& title, const QString& text)> tell;

    Game* game() const { return game_.get(); }
    CreationWindow* creationWindow() const { return creation_; }
    MainWindow* mainWindow() const { return main_.get(); }

  signals:
    /// The main window has just been shown.
    void mainWindowShown();

  private:
    /// Opens the main window after a load (`load`) or for the new character of `gongfa`.
    int openMain(bool load, int gongfa);
    bool loadOrOfferBackup();
    /// Plays the time the game was closed when offline play is on, with a progress bar should it take more
    /// than half a second, and tells what happened in the game's dialog.
    void playOffline();

    Options options_;
    QString data_note_;
    std::unique_ptr<InstanceLock> lock_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<ItemArt> art_;
    CreationWindow* creation_ = nullptr;
    std::unique_ptr<MainWindow> main_;
};

}  // namespace mochuan
