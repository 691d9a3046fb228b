// The page 地图's dungeon and boss buttons: pressed with a ticket, they start the fight and show their
// cooldown as hh:mm:ss, counting down with the game.
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "idle/entry_actions.h"
#include "main_window.h"
#include "map_page.h"
#include "window_fixture.h"

using namespace mochuan;

using mochuan::testing::PageGame;
using mochuan::testing::U;

class MapPageTest : public QObject {
    Q_OBJECT
  private slots:
    void bossButtonShowsItsCountdown();
};

void MapPageTest::bossButtonShowsItsCountdown() {
    PageGame g;
    g.window->tabs(2)->setCurrentIndex(0);  // the page 地图
    MapPage* page = g.window->mapPage();
    QCOMPARE(page->bossButton(), g.window->findChild<QPushButton*>(U("Cmd_tiaozhanBoss")));
    QCOMPARE(page->dungeonButton(), g.window->findChild<QPushButton*>(U("Cmd_jinrufuben")));
    QCOMPARE(page->bossButton()->text(), U("挑战BOSS"));
    QCOMPARE(page->dungeonButton()->text(), U("进入副本"));
    QVERIFY(FindTicket(g.game.state, kBossTicket).has_value());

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

QTEST_MAIN(MapPageTest)
#include "map_page_test.moc"
