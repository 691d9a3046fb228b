// The save history in the window: 恢复存档 lists the copies and restores one; the desktop notifications of
// the game's notices, never while the boss key hides the window.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "boss_key.h"
#include "chinese_dialogs.h"
#include "desktop_notifier.h"
#include "engine/game.h"
#include "main_window.h"
#include "message_dialog.h"
#include "notices/notices.h"
#include "persist/save_history.h"
#include "restore_dialog.h"
#include "ui_test_registry.h"
#include "window_fixture.h"

using namespace mochuan;
using namespace mochuan::testing;

namespace {

// Keeps what it would have shown.
class FakeNotifier : public DesktopNotifier {
  public:
    // Holds a reference to the test's list, so that list must outlive the notifier the window
    // takes ownership of. Each call records "title|text".
    explicit FakeNotifier(QStringList& shown) : shown_(shown) {}
    void notify(const QString& title, const QString& text) override { shown_ << title + "|" + text; }

  private:
    QStringList& shown_;
};

}  // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void restoresACopyFromTheMenuAndShowsItsLevel();
    void notifiesOnTheDesktopButNotWhileTheBossKeyHidesTheWindow();
    void importRefusesABadFileAndTakesAnExportedGame();
    void theQuestionAndTheFileDialogSpeakChinese();
};

void HistoryWindowTest::restoresACopyFromTheMenuAndShowsItsLevel() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    Game& game = w->game();
    // The game's wall clock reads `wall` by reference, so moving `wall` later moves the game's
    // time. The result of HistoryTime is dereferenced unchecked, which assumes the name parses.
    int64_t wall = *HistoryTime("20261213-054000.sv");
    game.settings.wall_clock = [&wall] { return wall; };
    // A copy of the new character, then three levels more.
    QVERIFY(KeepHistory(game).ok);
    // The label shows only the whole level: 4.000101 reads "4".
    game.state.character.dengji = 4.000101f;
    game.state.touch(dirty::kStats);
    w->refresh();
    QLabel* level = w->findChild<QLabel*>(U("Lab_dengji"));
    QVERIFY(level != nullptr);
    QCOMPARE(level->text(), U("4"));

    // Moves the clock on 600 seconds, so the copy taken during the restore is stamped after the
    // first copy.
    wall += 600;
    QStringList asked;
    // Replaces the question box: each question is recorded and answered yes. The count of one
    // below proves exactly one question was asked.
    w->setConfirm([&asked](const QString& question) {
        asked << question;
        return true;
    });
    w->findChild<QAction*>(U("恢复存档…"))->trigger();
    RestoreDialog* list = w->restoreDialog();
    QVERIFY(list != nullptr && list->isVisible());
    QCOMPARE(list->table()->rowCount(), 1);
    QCOMPARE(list->table()->item(0, 1)->text(), U("1"));
    QCOMPARE(list->table()->item(0, 2)->text(), U("1000000"));
    QCOMPARE(list->table()->item(0, 3)->text(), U("尚武村"));
    // Restoring asks once, brings back level 1, closes the list, and the window drops its pointer
    // to it.
    QTest::mouseClick(list->restoreButton(), Qt::LeftButton);

    QCOMPARE(asked.size(), 1);
    QCOMPARE(level->text(), U("1"));
    QVERIFY(!list->isVisible());
    QCOMPARE(w->restoreDialog(), nullptr);
    // The game as it stood went into the history first: the list shows it on top when it opens again.
    w->findChild<QAction*>(U("恢复存档…"))->trigger();
    list = w->restoreDialog();
    // Two copies now exist, and the level-4 game kept just before the restore comes first.
    QCOMPARE(list->table()->rowCount(), 2);
    QCOMPARE(list->table()->item(0, 1)->text(), U("4"));
}

void HistoryWindowTest::notifiesOnTheDesktopButNotWhileTheBossKeyHidesTheWindow() {
    PageGame g;
    QStringList shown;
    g.window->setNotifier(std::make_unique<FakeNotifier>(shown));
    // The flag chooses the notice: true gives kBossReadyNotice, false the kDungeonReadyNotice
    // checked in the battle log below.
    NoticeCooldownEnded(g.game.state, true);
    g.window->refresh();
    QCOMPARE(shown, QStringList{U("墨川行|") + U(kBossReadyNotice)});

    ToggleMainWindow(g.window.get());
    QVERIFY(!g.window->isVisible());
    NoticeCooldownEnded(g.game.state, false);
    // The notice is raised while the window is hidden, and the game advances both hidden and
    // shown. Pending notices are still drained, but none reaches the desktop.
    g.window->advanceGame(1000);
    ToggleMainWindow(g.window.get());
    g.window->advanceGame(1000);
    // The notice of the hidden time stays in the battle log only.
    QCOMPARE(shown.size(), 1);
    QVERIFY(g.game.state.session.pending_notices.empty());
    const std::vector<std::string> lines = g.game.state.screen.battle_log.lines();
    QVERIFY(std::find(lines.begin(), lines.end(), std::string("【系统】:") + kDungeonReadyNotice) !=
            lines.end());
}

void HistoryWindowTest::importRefusesABadFileAndTakesAnExportedGame() {
    QTemporaryDir dir;
    Shell s(dir.path() + "/here");
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    w->setConfirm([](const QString&) { return true; });
    Game& game = w->game();

    // The game exported at level 7, then played on to level 9.
    game.state.character.dengji = 7.000101f;
    const QString carried = dir.path() + "/carried.sv";
    // The exported file holds the level-7 game; the level is raised to 9 after the export.
    w->exportSaveTo(carried);
    QVERIFY(QFile::exists(carried));
    game.state.character.dengji = 9.000101f;

    QFile bad(dir.path() + "/bad.sv");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("no save at all");
    bad.close();
    // A file that is not a save is refused before anything is kept. The level stays 9, and no
    // history copy is written.
    w->importSaveFrom(bad.fileName());
    QVERIFY(w->dialog()->text().startsWith(U("导入存档失败")));
    QCOMPARE(game.state.character.dengji, 9.000101f);
    QVERIFY(ListHistoryNames(game).empty());

    // A good import first keeps the level-9 game in the history, then loads level 7.
    w->importSaveFrom(carried);
    QCOMPARE(game.state.character.dengji, 7.000101f);
    QCOMPARE(w->findChild<QLabel*>(U("Lab_dengji"))->text(), U("7"));
    const std::vector<HistoryEntry> kept = ReadHistory(game);
    QCOMPARE(kept.size(), size_t{1});
    QCOMPARE(kept[0].dengji, 9.000101f);
}

void HistoryWindowTest::theQuestionAndTheFileDialogSpeakChinese() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    QVERIFY(InstallChineseTranslations());  // Qt's Chinese translations are installed with the game

    // The file dialog of 导出存档…: Qt's own, every caption Chinese; cancelled, it exports nothing.
    QStringList seen;
    // Runs once the modal dialog's own event loop starts. It records whether the non-native flag
    // is set, the label texts, the button texts and the new-folder tooltip, then cancels the
    // dialog.
    QTimer::singleShot(0, [&seen] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (files == nullptr) return;
        // The first entry must be "1": only Qt's own dialog has the named labels and buttons read
        // here.
        seen << QString::number(files->testOption(QFileDialog::DontUseNativeDialog));
        for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            seen << files->findChild<QLabel*>(label)->text();
        for (QAbstractButton* b : files->findChildren<QPushButton*>()) seen << b->text();
        seen << files->findChild<QToolButton*>("newFolderButton")->toolTip();  // Qt's translation
        files->reject();
    });
    for (QAction* a : w->findChildren<QAction*>())
        if (a->text() == U("导出存档…")) a->trigger();
    QCOMPARE(seen.value(0), U("1"));
    for (const QString& text : {U("查找范围："), U("文件名："), U("文件类型："), U("保存"), U("取消")})
        QVERIFY2(seen.contains(text), qPrintable(seen.join('|')));
    // The tooltip was pushed last and must not be the untranslated English text.
    QVERIFY2(!seen.last().contains("Folder"), qPrintable(seen.last()));
    // A cancelled export leaves no .sv file in the folder.
    QVERIFY(QDir(dir.path()).entryList({"*.sv"}).isEmpty());

    // The question before an import: Chinese buttons; 取消 keeps the game.
    const QString carried = dir.path() + "/carried.sv";
    w->exportSaveTo(carried);
    w->game().state.character.dengji = 5.000101f;
    QStringList buttons;
    QTimer::singleShot(0, [&buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        // The escape button stands for 取消, so the import must leave the level at 5.
        box->escapeButton()->click();
    });
    w->importSaveFrom(carried);
    QCOMPARE(buttons, QStringList({U("确定"), U("取消")}));
    QCOMPARE(w->game().state.character.dengji, 5.000101f);
}

MOCHUAN_UI_TEST(HistoryWindowTest)
#include "history_window_test.moc"
