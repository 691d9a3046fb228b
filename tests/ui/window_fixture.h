// What the window tests share: the program's shell on a data folder of its own, following no real time, and
// a character created through the creation window.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app_shell.h"
#include "creation_window.h"
#include "engine/game.h"
#include "engine/random.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "item_art.h"
#include "main_window.h"

namespace mochuan::testing {

inline QString U(const char* s) {
    return QString::fromUtf8(s);
}

// A shell on its own data folder that follows no real time; messages that would end the start are kept.
struct Shell {
    explicit Shell(const QString& dir, bool tongji = false, std::function<int64_t()> wall_clock = {})
        : shell(Options(dir, tongji, std::move(wall_clock))) {
        shell.tell = [this](const QString& title, const QString& text) { told << title + "|" + text; };
        shell.ask_backup = [this](const QString& problem) {
            asked << problem;
            return accept_backup;
        };
    }
    static AppShell::Options Options(const QString& dir, bool tongji = false,
                                     std::function<int64_t()> wall_clock = {}) {
        AppShell::Options o;
        o.wall_clock = std::move(wall_clock);
        o.tongji = tongji;
        o.data_dir = dir;
        o.pic_root = dir + "/no-pictures-here";
        o.realtime = false;
        return o;
    }
    AppShell shell;
    QStringList told;
    QStringList asked;
    bool accept_backup = false;
};

// Creates a character of path `gongfa` through the creation window; returns the main window.
inline MainWindow* Create(Shell& s, int gongfa) {
    if (s.shell.start() != -1 || s.shell.creationWindow() == nullptr) return nullptr;
    s.shell.game()->set_rng(std::make_unique<SeededRandom>(20240601));
    CreationWindow* c = s.shell.creationWindow();
    QTest::mouseClick(c->option(gongfa), Qt::LeftButton);
    QTest::mouseClick(c->createButton(), Qt::LeftButton);
    return s.shell.mainWindow();
}

// A new 普功 character (with its starter backpack) in a window of its own, with no files and no real time.
struct PageGame {
    PageGame() : game(std::make_unique<SeededRandom>(11), GameTimers(), Settings()), art(dir.path()) {
        SeededRandom rng(7);
        SetUpNewCharacter(game.state, rng, 1);
        StartUp(game);
        window = std::make_unique<MainWindow>(game, art);
        window->show();
    }
    GameSettings Settings() const {
        GameSettings g;
        g.data_dir = dir.path().toStdString();
        g.write_files = false;
        return g;
    }
    QLabel* Label(const char* name) const { return window->findChild<QLabel*>(U(name)); }

    QTemporaryDir dir;
    Game game;
    ItemArt art;
    std::unique_ptr<MainWindow> window;
};

}  // namespace mochuan::testing
