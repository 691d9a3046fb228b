// Drives the program's start and end through the real windows: the creation window, a start on the flag
// file or on a save without it, a second copy, an unreadable save and its backup, the data folder, and the
// saves of the close box and the menu's 退出.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app_shell.h"
#include "backpack_page.h"
#include "battle_frame.h"
#include "creation_window.h"
#include "data_dir.h"
#include "engine/game.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "item_slot.h"
#include "main_window.h"
#include "message_dialog.h"
#include "ui_test_registry.h"
#include "window_fixture.h"

using namespace mochuan;
using namespace mochuan::testing;

namespace {

// A file that cannot be opened reads as an empty array, so a missing file and an empty file
// compare equal here.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The settings of a game that reads the save in `dir`.
GameSettings SettingsFor(const QString& dir) {
    // Only data_dir is set; every other setting keeps its default.
    GameSettings g;
    g.data_dir = dir.toStdString();
    return g;
}

}  // namespace

// Every slot makes its own QTemporaryDir, so saves and flag files never leak from one test into
// another.
class StartAndCloseTest : public QObject {
    Q_OBJECT
  private slots:
    void creationWindowOffersTheFourPaths();
    void flagFileSkipsCreationAndLoadsTheCharacter();
    void secondCopyIsRefused();
    void unreadableSaveOffersTheBackupAndIsNeverOverwritten();
    void closingSavesTheGame();
    void menuExitClosesAndSavesThroughTheControlTable();
    void dataFolderFallsBackToTheUserFolder();
    void installedCopyKeepsItsFilesInTheUserFolder();
};

// start() returns -1 whenever a window is left open. The four paths are numbered 1 to 4, each with
// a caption and a portrait, and path 1 is chosen at first.
void StartAndCloseTest::creationWindowOffersTheFourPaths() {
    QTemporaryDir dir;
    Shell s(dir.path());
    QCOMPARE(s.shell.start(), -1);
    CreationWindow* c = s.shell.creationWindow();
    QVERIFY(c != nullptr && c->isVisible());
    QCOMPARE(c->windowTitle(), U("创建人物"));
    QVERIFY(c->option(1)->isChecked());
    QCOMPARE(c->description()->text(), U("以普通攻击为主，闪避高，伤害最高，防御最低"));
    const char* captions[] = {"普功", "外功", "内功", "内外兼修"};
    for (int g = 1; g <= 4; ++g) {
        QCOMPARE(c->option(g)->text(), U(captions[g - 1]));
        QVERIFY(!c->portrait(g)->pixmap().isNull());
    }
    QTest::mouseClick(c->option(4), Qt::LeftButton);
    QCOMPARE(c->description()->text(), U("内外功兼修，攻防平衡，但有出色的暴击伤害"));
    // A click on a portrait selects its path just as its option does, and the description follows
    // it.
    QTest::mouseClick(c->portrait(3), Qt::LeftButton);
    QCOMPARE(c->gongfa(), 3);
    QCOMPARE(c->description()->text(), U("以内功攻击为主，伤害低，暴击几率高，防御高"));
    // Choosing a path writes nothing: no save.ini exists until a character is created.
    QVERIFY(!QFile::exists(dir.path() + "/save/save.ini"));
}

// The first shell creates a character of path 4 and closes. The second start finds the save and
// opens the main window directly, showing the path name and the starter stack of 10 in slot 9.
void StartAndCloseTest::flagFileSkipsCreationAndLoadsTheCharacter() {
    QTemporaryDir dir;
    {
        Shell first(dir.path());
        QVERIFY(Create(first, 4) != nullptr);
        first.shell.mainWindow()->close();
    }
    {
        Shell second(dir.path());
        QCOMPARE(second.shell.start(), -1);
        QVERIFY(second.shell.creationWindow() == nullptr);
        MainWindow* w = second.shell.mainWindow();
        QVERIFY(w != nullptr && w->isVisible());
        QCOMPARE(second.shell.game()->state.character.gongfa, 4);
        QCOMPARE(w->battleFrame()->pathLabel()->text(), U("内外兼修"));
        QCOMPARE(w->backpackPage(0)->slot(9)->countText(), U("10"));
        w->close();
    }

    // A lost save.ini does not turn the saved character into a creation window over it.
    QVERIFY(QFile::remove(dir.path() + "/save/save.ini"));
    // Even with save.ini deleted, the existing save still loads instead of offering creation
    // again.
    Shell third(dir.path());
    QCOMPARE(third.shell.start(), -1);
    QVERIFY(third.shell.creationWindow() == nullptr);
    QCOMPARE(third.shell.game()->state.character.gongfa, 4);
}

// The first shell stays alive for the whole test, so the second finds a copy running. Its start()
// returns 0, records exactly one message and opens no window.
void StartAndCloseTest::secondCopyIsRefused() {
    QTemporaryDir dir;
    Shell first(dir.path());
    QVERIFY(Create(first, 1) != nullptr);
    Shell second(dir.path());
    QCOMPARE(second.shell.start(), 0);
    QCOMPARE(second.told, QStringList{U("提示|程序已经运行!")});
    QVERIFY(second.shell.mainWindow() == nullptr);
}

// The save is copied to 备份.sv and then overwritten with garbage. Declining the offered backup
// makes start() return 1 after one question and leaves the broken file untouched. Accepting it
// loads the path 2 character and keeps the broken bytes in save.sv.bad.
void StartAndCloseTest::unreadableSaveOffersTheBackupAndIsNeverOverwritten() {
    QTemporaryDir dir;
    {
        Shell first(dir.path());
        QVERIFY(Create(first, 2) != nullptr);
        first.shell.mainWindow()->close();
    }
    const QString save = dir.path() + "/save/save.sv";
    const QString backup = dir.path() + "/save/" + U("备份.sv");
    QVERIFY(QFile::copy(save, backup));
    {
        QFile f(save);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a save file at all");
    }
    // The broken bytes are captured so both the refusal and the accepted backup can be compared
    // against them.
    const QByteArray broken = ReadAll(save);
    {
        Shell refuse(dir.path());
        QCOMPARE(refuse.shell.start(), 1);
        QCOMPARE(refuse.asked.size(), 1);
        QVERIFY(!refuse.asked.front().isEmpty());
        QVERIFY(refuse.shell.mainWindow() == nullptr);
    }
    QCOMPARE(ReadAll(save), broken);
    Shell accept(dir.path());
    accept.accept_backup = true;
    QCOMPARE(accept.shell.start(), -1);
    QVERIFY(accept.shell.mainWindow() != nullptr);
    QCOMPARE(accept.shell.game()->state.character.gongfa, 2);
    QCOMPARE(ReadAll(save + ".bad"), broken);
}

// Gold is changed after creation, so only the close itself could have written 4242 to disk.
void StartAndCloseTest::closingSavesTheGame() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    s.shell.game()->state.character.jinbi = 4242;
    w->close();
    QVERIFY(!w->isVisible());
    // A separate Game reads the same folder, so the check sees only what reached the file; gold is
    // compared as a float.
    Game check(std::make_unique<SeededRandom>(1), GameTimers(), SettingsFor(dir.path()));
    QVERIFY(LoadGame(check).ok);
    QCOMPARE(check.state.character.jinbi, 4242.0f);
}

// The explicit 存档 saves 77 ingots. Gold changes afterwards, so 4343 on disk proves that 退出 saves
// too. While cundang_zhong is set, 退出 is refused with a dialog and the window stays open.
void StartAndCloseTest::menuExitClosesAndSavesThroughTheControlTable() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 3);
    QVERIFY(w != nullptr);
    // The menu items are wired to the table by their names, like every control.
    QAction* save = w->findChild<QAction*>(U("存档"));
    QAction* quit = w->findChild<QAction*>(U("退出"));
    QVERIFY(save != nullptr && quit != nullptr);
    s.shell.game()->state.character.yuanbao = 77;
    save->trigger();
    s.shell.game()->state.character.jinbi = 4343;
    s.shell.game()->state.session.cundang_zhong = true;  // a save runs: leaving is refused
    quit->trigger();
    QVERIFY(w->isVisible());
    QVERIFY(w->dialog()->isVisible());
    QCOMPARE(w->dialog()->text(), U("正在进行存读档操作，请稍后再试！"));
    s.shell.game()->state.session.cundang_zhong = false;
    quit->trigger();
    QVERIFY(!w->isVisible());
    Game check(std::make_unique<SeededRandom>(1), GameTimers(), SettingsFor(dir.path()));
    QVERIFY(LoadGame(check).ok);
    QCOMPARE(check.state.character.jinbi, 4343.0f);
    QCOMPARE(check.state.character.yuanbao, 77.0f);
}

// ChooseDataDir takes the folder asked for, the program folder and the user folder. It falls back
// to the user folder with a note, honours an explicit folder without one, and reports an error
// when the explicit folder cannot be written.
void StartAndCloseTest::dataFolderFallsBackToTheUserFolder() {
    QTemporaryDir dir;
    // A program folder below a plain file can be written by nobody, root included.
    QFile blocker(dir.path() + "/file");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString program = dir.path() + "/file/installed";
    QVERIFY(!SaveFolderWritable(program));
    const DataDirChoice c = ChooseDataDir({}, program, dir.path() + "/user");
    QCOMPARE(c.path, dir.path() + "/user");
    QVERIFY(c.note.contains(U("程序目录不可写")));
    QVERIFY(c.error.isEmpty());
    const DataDirChoice o = ChooseDataDir(dir.path() + "/chosen", program, dir.path() + "/user");
    QCOMPARE(o.path, dir.path() + "/chosen");
    QVERIFY(o.note.isEmpty());
    // Here the unwritable program path is passed as the folder asked for, so there is no fallback,
    // only the error.
    const DataDirChoice bad = ChooseDataDir(program, dir.path(), dir.path() + "/user");
    QVERIFY(bad.error.contains(U("无法写入数据目录")));
}

void StartAndCloseTest::installedCopyKeepsItsFilesInTheUserFolder() {
    // An installed tree whose bin folder can be written (a prefix in the home folder, or root under /usr).
    QTemporaryDir dir;
    const QString bin = dir.path() + "/prefix/bin";
    QVERIFY(QDir().mkpath(bin));
    const QString user = dir.path() + "/user";
    const DataDirChoice uninstalled = ChooseDataDir({}, bin, user);
    QCOMPARE(uninstalled.path, bin);
    // bin/save is removed here so that the check below sees only what the installed choice made.
    QVERIFY(QDir(bin + "/save").removeRecursively());

    // The desktop entry is looked up under prefix/share/applications beside bin; an empty file
    // there is enough to count as installed.
    const QString entry = InstalledEntryPath(bin);
    QCOMPARE(entry, dir.path() + "/prefix/share/applications/org.mochuan.mochuan.desktop");
    QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // With the entry present the user folder wins. The note names its save folder with native
    // separators, and that folder is created while bin/save is not.
    const DataDirChoice installed = ChooseDataDir({}, bin, user);
    QCOMPARE(installed.path, user);
    QCOMPARE(installed.note, U("存档保存在：") + QDir::toNativeSeparators(user + "/save"));
    QVERIFY(installed.error.isEmpty());
    QVERIFY(QFileInfo(user + "/save").isDir());
    QVERIFY(!QFileInfo::exists(bin + "/save"));
    // --data-dir still wins.
    QCOMPARE(ChooseDataDir(dir.path() + "/chosen", bin, user).path, dir.path() + "/chosen");
}
// The offscreen platform is used only when none is set, so a real display can still be chosen; the
// application name is set before any test runs.
static int RunStartAndCloseTest(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("mochuan-test");
    StartAndCloseTest t;
    return QTest::qExec(&t, argc, argv);
}

MOCHUAN_UI_TEST_MAIN(StartAndCloseTest, RunStartAndCloseTest)

#include "start_and_close_test.moc"
