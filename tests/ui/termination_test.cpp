// The real program, ended by the system (SIGTERM, as at logout or shutdown), saves the game first; asked for
// help or its version on a terminal without a display, it answers.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "engine/game.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "helpers/test_paths.h"
#include "persist/instance_lock.h"
#include "persist/save_file.h"
#include "ui_test_registry.h"

using namespace mochuan;

class TerminationTest : public QObject {
    Q_OBJECT
  private slots:
    void terminationSavesTheGame();
    void helpAndVersionNeedNoDisplay();
};

void TerminationTest::terminationSavesTheGame() {
    QTemporaryDir dir;
    GameSettings settings;
    settings.data_dir = dir.path().toStdString();
    {
        // A new game is saved before the start-up computes its statistics: the file holds 100.0001 HP at
        // most.
        Game created(std::make_unique<SeededRandom>(3), GameTimers(), settings);
        QVERIFY(NewGame(created, 1).ok);
    }

    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    game.setProcessEnvironment(env);
    game.start(MOCHUAN_APP_PATH, {"--data-dir", dir.path()});
    QVERIFY(game.waitForStarted());
    // The program holds the save folder's lock once it runs; give it a moment more to show the main window.
    QTRY_VERIFY_WITH_TIMEOUT(
        InstanceLock(settings.data_dir / "save").status() == InstanceLock::Status::HeldElsewhere, 20000);
    QTest::qWait(500);

    game.terminate();  // SIGTERM
    QVERIFY(game.waitForFinished(20000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);

    // The save written on the way out carries the maximum HP that the running game computed.
    Game loaded(std::make_unique<SeededRandom>(4), GameTimers(), settings);
    QVERIFY(LoadGame(loaded).ok);
    QCOMPARE(loaded.state.character.gongfa, 1);
    QCOMPARE(loaded.state.character.shengming_max, (1.000101f + 1.0f) * 50.0f);
}

void TerminationTest::helpAndVersionNeedNoDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");  // would abort at once if a window system were opened
    const struct {
        const char* arg;
        const char* says;
    } cases[] = {{"--help", "--data-dir"}, {"-h", "--tongji"}, {"--version", "正式版" MOCHUAN_VERSION}};
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(MOCHUAN_APP_PATH, {c.arg});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(out.contains(QString::fromUtf8(c.says)), qPrintable(c.arg + (": " + out)));
    }
}

MOCHUAN_UI_TEST(TerminationTest)
#include "termination_test.moc"
