// The page 强化 with the mouse: a level-40 piece and lucky stones into their slots through the item menu,
// one press of 装备强化, the stars and the blinking result, and the right click that takes the piece back.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include "backpack_page.h"
#include "crafting/enhancement.h"
#include "enhancement_page.h"
#include "helpers/equipment.h"
#include "item_menu.h"
#include "item_slot.h"
#include "ui_test_registry.h"
#include "window_fixture.h"

using namespace mochuan;
using namespace mochuan::testing;

class EnhancementPageTest : public QObject {
    Q_OBJECT
  private slots:
    void aPieceIsEnhancedAndTakenBack();
};

void EnhancementPageTest::aPieceIsEnhancedAndTakenBack() {
    PageGame g;
    MainWindow* w = g.window.get();
    GameState& s = g.game.state;
    ItemRecord sword = mochuan::testing_states::Equipment("武器", "青锋剑", "完美", 40);
    sword.pugong = 100;
    s.inventory.beibao[20] = sword;
    s.inventory.beibao_count[20] = 1;
    s.touch(dirty::kBackpack);
    w->refresh();

    // The item menu sends the piece and the 高级幸运石 of slot 4 to the page.
    BackpackPage* bag = w->backpackPage(0);
    QTest::mouseClick(bag->slot(20), Qt::RightButton);
    auto* use = w->itemMenu()->button("Cmd_shiyong");
    QVERIFY(use->isVisible());
    QCOMPARE(use->text(), U("强化"));
    QTest::mouseClick(use, Qt::LeftButton);
    QTest::mouseClick(bag->slot(4), Qt::RightButton);
    QTest::mouseClick(w->itemMenu()->button("Cmd_shiyong"), Qt::LeftButton);

    EnhancementPage* page = w->enhancementPage();
    w->tabs(2)->setCurrentIndex(w->tabs(2)->count() - 1);
    QCOMPARE(w->tabs(2)->tabText(w->tabs(2)->currentIndex()), U("强化"));
    QVERIFY(page->isVisible());
    QVERIFY(page->pieceSlot()->hasPicture());
    QVERIFY(!bag->slot(20)->hasPicture());
    QCOMPARE(page->starLabel()->text(), U("0星"));
    QVERIFY(page->luckySlot()->hasPicture());
    QCOMPARE(page->luckySlot()->countText(), U("9"));
    QVERIFY(page->helpLabel()->text().startsWith(U("强化说明：")));
    QVERIFY(!page->resultLabel()->isVisible());

    // The draw 0 succeeds: one star, the stones used, and the result shows green on the first tick.
    g.game.set_rng(std::make_unique<ScriptedRandom>(std::vector<double>{0.0}));
    QCOMPARE(page->enhanceButton()->text(), U("装备强化"));
    QTest::mouseClick(page->enhanceButton(), Qt::LeftButton);
    QCOMPARE(page->starLabel()->text(), U("1星"));
    QCOMPARE(page->resultLabel()->text(), U("强化成功"));
    QCOMPARE(page->luckySlot()->countText(), U("8"));
    QCOMPARE(bag->slot(5)->countText(), U("8"));
    w->advanceGame(80);
    QVERIFY(page->resultLabel()->isVisible());
    QCOMPARE(page->resultLabel()->palette().color(QPalette::WindowText),
             QColor::fromRgb(kEnhanceSuccessColour));
    w->advanceGame(80);
    QVERIFY(!page->resultLabel()->isVisible());
    w->advanceGame(160);
    QVERIFY(!page->resultLabel()->isVisible());
    QVERIFY(!g.game.clock.enabled(TimerId::Tim_qianghua));

    // The right button takes the piece back into the first empty backpack slot, stars and all.
    QTest::mouseClick(page->pieceSlot(), Qt::RightButton);
    QVERIFY(!page->pieceSlot()->hasPicture());
    QCOMPARE(page->starLabel()->text(), QString());
    QCOMPARE(s.inventory.beibao[1].mingzi, std::string("青锋剑"));
    QCOMPARE(s.inventory.beibao[1].qianghua, 1.0f);
    QVERIFY(bag->slot(1)->hasPicture());
    QTest::mouseClick(page->luckySlot(), Qt::RightButton);
    QVERIFY(!page->luckySlot()->hasPicture());
    QVERIFY(page->luckySlot()->countText().isEmpty());
}

static int RunEnhancementPageTest(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("mochuan-test");
    EnhancementPageTest t;
    return QTest::qExec(&t, argc, argv);
}

MOCHUAN_UI_TEST_MAIN(EnhancementPageTest, RunEnhancementPageTest)

#include "enhancement_page_test.moc"
