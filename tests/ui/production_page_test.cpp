// The page 生产: a farm plot opened and planted with the mouse shows its countdown, which runs with the game.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "main_window.h"
#include "production/plots.h"
#include "production_page.h"
#include "ui_test_registry.h"
#include "window_fixture.h"

using namespace mochuan;

using mochuan::testing::PageGame;
using mochuan::testing::U;

// Each slot builds its own game, so the two cases share no state.
class ProductionPageTest : public QObject {
    Q_OBJECT
  private slots:
    void aPlantedPlotShowsItsCountdown();
    void aRunningPlotRunsOnAfterTheWindowClosesAndOpens();
};

void ProductionPageTest::aPlantedPlotShowsItsCountdown() {
    PageGame g;
    // Raise the level and mark every area dirty, so that refresh redraws the page with the new
    // level.
    g.game.state.character.dengji = 15;
    g.game.state.touch(dirty::kAll);
    g.window->refresh();
    g.window->tabs(3)->setCurrentIndex(2);  // the page 生产
    ProductionPage* page = g.window->productionPage();
    QPushButton* action = page->actionButton(Producer::Farm, 0);
    QPushButton* harvest = page->harvestButton(Producer::Farm, 0);
    QCOMPARE(action, g.window->findChild<QPushButton*>(U("Cmd_zhongzhi(0)")));
    QCOMPARE(action->text(), U("开荒"));
    QCOMPARE(page->actionButton(Producer::Ranch, 3)->text(), U("开圈"));
    QVERIFY(!page->picture(Producer::Farm, 0)->pixmap().isNull());

    // The first left click opens the plot, and its caption turns from 开荒 to 种植.
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(action->text(), U("种植"));
    // 种植 answers the right button too.
    QTest::mouseClick(action, Qt::RightButton);
    QVERIFY(PlotRunning(g.game, Producer::Farm, 0));
    QCOMPARE(page->countdown(Producer::Farm, 0)->text(), U("00:10:00"));
    QCOMPARE(harvest->text(), U("加速"));
    // One game second moves the countdown from 00:10:00 to 00:09:59.
    g.window->advanceGame(1000);
    QCOMPARE(page->countdown(Producer::Farm, 0)->text(), U("00:09:59"));

    // Speeding up takes 00:09:59 down by 5:00 to 00:04:59, and the ingot label drops by five to
    // 4995.
    QTest::mouseClick(harvest, Qt::LeftButton);  // 加速: five minutes for five ingots
    QCOMPARE(page->countdown(Producer::Farm, 0)->text(), U("00:04:59"));
    QCOMPARE(g.window->findChild<QLabel*>(U("Lab_yuanbao(0)"))->text(), U("4995"));
}

void ProductionPageTest::aRunningPlotRunsOnAfterTheWindowClosesAndOpens() {
    QTemporaryDir dir;
    {
        mochuan::testing::Shell first(dir.path());
        MainWindow* w = mochuan::testing::Create(first, 1);
        QVERIFY(w != nullptr);
        // The level is raised here without a touch or refresh, yet the clicks below still open and
        // plant the plot.
        first.shell.game()->state.character.dengji = 15;
        QPushButton* action = w->productionPage()->actionButton(Producer::Farm, 0);
        // The first click opens the plot and the second plants it; two game seconds then show
        // 00:09:58.
        QTest::mouseClick(action, Qt::LeftButton);
        QTest::mouseClick(action, Qt::LeftButton);
        w->advanceGame(2000);
        QCOMPARE(w->productionPage()->countdown(Producer::Farm, 0)->text(), U("00:09:58"));
        w->close();
    }
    mochuan::testing::Shell second(dir.path());
    // The second shell's start returns -1 and still yields a main window whose plot reads
    // 00:09:58, as it stood at closing.
    QCOMPARE(second.shell.start(), -1);
    MainWindow* w = second.shell.mainWindow();
    QVERIFY(w != nullptr);
    ProductionPage* page = w->productionPage();
    QCOMPARE(page->countdown(Producer::Farm, 0)->text(), U("00:09:58"));
    QCOMPARE(page->harvestButton(Producer::Farm, 0)->text(), U("加速"));
    w->advanceGame(1000);
    QCOMPARE(page->countdown(Producer::Farm, 0)->text(), U("00:09:57"));
}

MOCHUAN_UI_TEST(ProductionPageTest)
#include "production_page_test.moc"
