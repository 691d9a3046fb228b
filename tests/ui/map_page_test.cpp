// The page 地图's dungeon and boss buttons: pressed with a ticket, they start the fight and show their
// cooldown as hh:mm:ss, counting down with the game; under them, the win chance a worker estimates.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "helpers/equipment.h"
#include "idle/entry_actions.h"
#include "inventory/backpack.h"
#include "main_window.h"
#include "map_page.h"
#include "ui_test_registry.h"
#include "window_fixture.h"

using namespace mochuan;

using mochuan::testing::PageGame;
using mochuan::testing::U;

class MapPageTest : public QObject {
    Q_OBJECT
  private slots:
    void bossButtonShowsItsCountdown();
    void winChanceShowsOnceTheWorkerHasEstimatedIt();
};

void MapPageTest::bossButtonShowsItsCountdown() {
    PageGame g;
    g.window->tabs(2)->setCurrentIndex(0);  // the page 地图
    MapPage* page = g.window->mapPage();
    QCOMPARE(page->bossButton(), g.window->findChild<QPushButton*>(U("Cmd_tiaozhanBoss")));
    QCOMPARE(page->dungeonButton(), g.window->findChild<QPushButton*>(U("Cmd_jinrufuben")));
    QCOMPARE(page->bossButton()->text(), U("挑战BOSS"));
    QCOMPARE(page->dungeonButton()->text(), U("进入副本"));
    QVERIFY(FindItem(g.game.state.inventory, kBossTicket).has_value());

    QTest::mouseClick(page->mapButton(0), Qt::LeftButton);
    QTest::mouseClick(page->bossButton(), Qt::LeftButton);
    QVERIFY(g.game.clock.enabled(TimerId::Tim_zhandou_Boss));
    QCOMPARE(page->bossButton()->text(), U("00:15:00"));
    QCOMPARE(page->dungeonButton()->text(), U("进入副本"));
    g.window->advanceGame(1000);
    QCOMPARE(page->bossButton()->text(), U("00:14:59"));

    // A second press while the cooldown runs only says so.
    QTest::mouseClick(page->bossButton(), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(g.game.state.screen.dialog.text), U("冷却时间未到！"));
}

void MapPageTest::winChanceShowsOnceTheWorkerHasEstimatedIt() {
    PageGame g;
    MapPage* page = g.window->mapPage();
    QCOMPARE(page->bossChance()->text(), U("胜率 —"));  // no map chosen yet

    // The first boss strikes a new character down in a blow or two.
    QTest::mouseClick(page->mapButton(0), Qt::LeftButton);
    QTRY_COMPARE(page->bossChance()->text(), U("胜率 0%"));

    // Other pieces: the chance is worked out anew, and the window shows the new one.
    testing_states::WearMightyPieces(g.game.state);
    g.game.state.touch(dirty::kEquipment | dirty::kStats);
    g.window->refresh();
    QTRY_COMPARE(page->bossChance()->text(), U("胜率 100%"));
    QCOMPARE(page->dungeonChance()->text(), U("胜率 100%"));
}

MOCHUAN_UI_TEST(MapPageTest)
#include "map_page_test.moc"
