// The designers' window 统计: opened by --tongji beside the main window, its calculators fill the boxes and
// leave the player's character as it was.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "boss_key.h"
#include "idle_settings_window.h"
#include "main_window.h"
#include "tongji_window.h"
#include "ui_test_registry.h"
#include "window_fixture.h"

using namespace mochuan;

using mochuan::testing::Shell;
using mochuan::testing::U;

class TongjiWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void optionOpensTheWindowAndItsCalculatorsLeaveTheCharacterAlone();
};

void TongjiWindowTest::optionOpensTheWindowAndItsCalculatorsLeaveTheCharacterAlone() {
    QString error;
    AppShell::Options parsed;
    QVERIFY(AppShell::ParseArgs({"mochuan", "--tongji"}, parsed, error));
    QVERIFY(parsed.tongji);

    QTemporaryDir dir;
    Shell s(dir.path(), true);
    MainWindow* w = mochuan::testing::Create(s, 1);
    QVERIFY(w != nullptr);
    TongjiWindow* stats = w->statisticsWindow();
    QVERIFY(stats->isVisible());
    const GameState before = s.shell.game()->state;

    QLineEdit* level = stats->levelBox(false);
    level->selectAll();
    QTest::keyClicks(level, "60");
    QCOMPARE(s.shell.game()->state.screen.tongji.dengji_text, std::string("60"));
    QTest::keyClicks(stats->levelBox(true), "a");  // not a number: the box keeps its level
    QCOMPARE(stats->levelBox(true)->text(), U("1"));
    QTest::mouseClick(stats->runButton(false), Qt::LeftButton);
    QTest::mouseClick(stats->runButton(true), Qt::LeftButton);
    auto box = [&](const char* name) { return stats->findChild<QLineEdit*>(U(name))->text(); };
    QVERIFY(box("Frm_tongji.T_pugong").toDouble() > 0);
    QCOMPARE(box("Frm_tongji.T_shengming2"), U("15000"));

    const GameState& after = s.shell.game()->state;
    QCOMPARE(after.character.dengji, before.character.dengji);
    QCOMPARE(after.character.yuanbao, before.character.yuanbao);
    QCOMPARE(after.inventory.zhuangbei[0].mingzi, before.inventory.zhuangbei[0].mingzi);

    // The boss key hides it with the main window, and the settings too; both come back with it.
    QTest::mouseClick(w->findChild<QPushButton*>(U("Cmd_guajishezhi")), Qt::LeftButton);
    QVERIFY(w->idleSettings()->isVisible());
    ToggleMainWindow(w);
    QVERIFY(!stats->isVisible());
    QVERIFY(!w->idleSettings()->isVisible());
    ToggleMainWindow(w);
    QVERIFY(stats->isVisible());
    QVERIFY(w->idleSettings()->isVisible());
}

MOCHUAN_UI_TEST(TongjiWindowTest)
#include "tongji_window_test.moc"
