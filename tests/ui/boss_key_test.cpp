// The boss key: system-wide ALT+1 on X11 (pressed with xdotool under Xvfb), the in-window shortcut where
// no global key can be had (offscreen platform, or another program holds ALT+1).
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "boss_key.h"
#include "ui_test_registry.h"

using namespace mochuan;

namespace {

// True only when Qt runs on its X11 platform plugin, "xcb". Under offscreen or any other plugin
// the tests take it that no system-wide key exists, and skip or expect the fallback.
bool X11() {
    return QGuiApplication::platformName() == "xcb";
}

// Sends ALT+1 through the X server, so it reaches the grab as a key from outside the window. It
// returns false when xdotool is not on the path or exits with a nonzero status, and the caller's
// QVERIFY then fails instead of waiting.
bool PressAlt1() {
    const QString xdotool = QStandardPaths::findExecutable("xdotool");
    if (xdotool.isEmpty()) return false;
    return QProcess::execute(xdotool, {"key", "alt+1"}) == 0;
}

}  // namespace

class BossKeyTest : public QObject {
    Q_OBJECT
  private slots:
    void fallsBackToTheWindowShortcutWithoutX11();
    void globalKeyHidesAndShowsTheWindow();
    void keyHeldByAnotherProgramFallsBack();
};

void BossKeyTest::fallsBackToTheWindowShortcutWithoutX11() {
    if (X11()) QSKIP("this platform has global keys");
    QWidget w;
    int toggles = 0;
    // The callback only counts toggles. Without X11, Install must hand back a key that is not
    // global and whose note explains why.
    auto key = BossKey::Install(&w, [&] { ++toggles; });
    QVERIFY(!key->isGlobal());
    QVERIFY(!key->note().isEmpty());
    w.show();
    // The window has to be exposed before the in-window shortcut can receive the synthetic key
    // click.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(toggles, 1);
}

void BossKeyTest::globalKeyHidesAndShowsTheWindow() {
    if (!X11()) QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("xdotool is not installed");
    QWidget w;
    w.resize(200, 100);
    auto key = BossKey::Install(&w, [&] { ToggleMainWindow(&w); });
    QVERIFY2(key->isGlobal(), qPrintable(key->note()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(PressAlt1());
    // The key press comes back through the X server asynchronously, so the hide is polled for up
    // to 5000 ms rather than checked at once.
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);
    // Hidden, the window has no focus: only a system-wide key can bring it back.
    QVERIFY(PressAlt1());
    QTRY_VERIFY_WITH_TIMEOUT(w.isVisible(), 5000);
}

void BossKeyTest::keyHeldByAnotherProgramFallsBack() {
    if (!X11()) QSKIP("needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
    QProcess holder;
    holder.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same test binary with "--hold-alt-1", which RunBossKeyTest routes to its holder
    // branch; that process grabs ALT+1 before this one tries.
    holder.start(QCoreApplication::applicationFilePath(), {"BossKeyTest", "--hold-alt-1"});
    QByteArray said;
    while (!said.contains("holding") && holder.waitForReadyRead(10000)) said += holder.readAll();
    QVERIFY2(said.contains("holding\n"), said.constData());
    QWidget w;
    auto key = BossKey::Install(&w, [] {});
    QVERIFY(!key->isGlobal());
    QVERIFY(key->note().contains(QString::fromUtf8("已被其他程序占用")));
    // The holder only exits when killed; waiting for it keeps the grab from lingering into later
    // tests.
    holder.kill();
    holder.waitForFinished();
}

static int RunBossKeyTest(int argc, char** argv) {
    // Offscreen is only the default. Under xvfb-run with QT_QPA_PLATFORM=xcb the X11 tests run and
    // the fallback test skips.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--hold-alt-1") {
        // The other program of keyHeldByAnotherProgramFallsBack: holds ALT+1 until it is killed.
        QWidget w;
        auto key = BossKey::Install(&w, [] {});
        printf(key->isGlobal() ? "holding\n" : "could not hold\n");
        fflush(stdout);
        // The event loop keeps the process, and its grab, alive until the test kills it.
        return QApplication::exec();
    }
    BossKeyTest t;
    return QTest::qExec(&t, argc, argv);
}

MOCHUAN_UI_TEST_MAIN(BossKeyTest, RunBossKeyTest)

#include "boss_key_test.moc"
