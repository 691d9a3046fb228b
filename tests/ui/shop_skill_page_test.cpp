// The pages 商店 and 技能 of the main window: buying through a quantity box and a right click, the
// description box, putting a skill into a combat slot, and the skill card.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "backpack_page.h"
#include "engine/game.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "item_art.h"
#include "item_slot.h"
#include "main_window.h"
#include "message_dialog.h"
#include "shop_page.h"
#include "skill_card_window.h"
#include "skill_page.h"
#include "ui_test_registry.h"
#include "window_fixture.h"

using namespace mochuan;

using mochuan::testing::PageGame;
using mochuan::testing::U;

// Each test slot builds its own PageGame, so a purchase or a skill set in one test never carries
// into the next.
class ShopSkillPageTest : public QObject {
    Q_OBJECT
  private slots:
    void typingAQuantityAndARightClickBuy();
    void aLeftClickShowsTheWaresTextAndANonNumberBecomesZero();
    void aClickedSkillShowsInItsCombatSlot();
    void hoveringASkillShowsItsCard();
};

// Typing into the gold tab's quantity box stores the text in game state at once; the right click
// then buys that many of ware 4. The three potions land in backpack slot 1, and both gold labels
// must show the same new balance.
void ShopSkillPageTest::typingAQuantityAndARightClickBuy() {
    PageGame g;
    MainWindow* w = g.window.get();
    // The page is chosen through its widget at index 2 of the third tab group, the same page
    // shopPage() returns.
    w->tabs(2)->setCurrentWidget(w->tabs(2)->widget(2));
    ShopPage* shop = w->shopPage();
    QCOMPARE(shop->tabs()->objectName(), U("SSTab4"));
    QCOMPARE(shop->tabs()->tabText(2), U("元宝"));
    QVERIFY(shop->icon(Shop::Jinbi, 4)->hasPicture());
    QCOMPARE(shop->quantityBox(Shop::Jinbi)->text(), U("0"));

    ItemSlot* slot1 = w->backpackPage(0)->slot(1);
    QVERIFY(!slot1->hasPicture());
    // Selecting all first makes the typed "3" replace the box's "0" instead of being inserted
    // beside it.
    shop->quantityBox(Shop::Jinbi)->selectAll();
    QTest::keyClicks(shop->quantityBox(Shop::Jinbi), "3");
    // The quantity is kept as the raw text in screen.shop_quantity, before any purchase reads it.
    QCOMPARE(g.game.state.screen.shop_quantity[0], std::string("3"));
    QTest::mouseClick(shop->icon(Shop::Jinbi, 4), Qt::RightButton);
    QCOMPARE(g.Label("Lab_jinbi(0)")->text(), U("999640"));
    QCOMPARE(g.Label("Lab_jinbi(1)")->text(), U("999640"));
    QVERIFY(slot1->hasPicture());
    QCOMPARE(slot1->countText(), U("3"));
    QCOMPARE(g.game.state.inventory.beibao[1].mingzi, std::string("中级攻击药剂"));

    // Too little reputation: the dialog says so and nothing is bought.
    QTest::keyClicks(shop->quantityBox(Shop::Shengwang), "1");
    // The refused purchase is proven twice: the dialog is visible and backpack slot 10 stays
    // empty.
    QTest::mouseClick(shop->icon(Shop::Shengwang, 0), Qt::RightButton);
    QVERIFY(w->dialog()->isVisible());
    QVERIFY(!w->backpackPage(0)->slot(10)->hasPicture());
}

// A left click on an ingot ware writes its text only into that tab's description box; the gold
// tab's box keeps its prompt, carriage returns included.
void ShopSkillPageTest::aLeftClickShowsTheWaresTextAndANonNumberBecomesZero() {
    PageGame g;
    ShopPage* shop = g.window->shopPage();
    QTest::mouseClick(shop->icon(Shop::Yuanbao, 5), Qt::LeftButton);
    QCOMPARE(shop->description(Shop::Yuanbao)->text(), U("一罐金币，里面放着1000个金币。售价1元宝。"));
    QCOMPARE(g.Label("Txt_shangdianmiaoshu(0)")->text(), U("左键点击图标\r\n查看描述\r\n"));

    QLineEdit* box = shop->quantityBox(Shop::Yuanbao);
    box->selectAll();
    // "2x" is not a number, so the box falls back to "0"; Backspace on that "0" leaves "0" again,
    // so the box is never left empty.
    QTest::keyClicks(box, "2x");
    QCOMPARE(box->text(), U("0"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), U("0"));
}

// Skill 1 is given a level straight in state, and touch(dirty::kSkills) followed by refresh() is
// the order used before the page is read. A left click then copies its level, name and icon into
// combat slot 0.
void ShopSkillPageTest::aClickedSkillShowsInItsCombatSlot() {
    PageGame g;
    MainWindow* w = g.window.get();
    w->tabs(1)->setCurrentIndex(1);
    SkillPage* page = w->skillPage();
    QCOMPARE(page->levelLabel(1)->objectName(), U("Lab_jineng(1)"));
    GameState& s = g.game.state;
    s.skills.jineng[1].dengji = 4;
    s.touch(dirty::kSkills);
    w->refresh();
    QCOMPARE(page->levelLabel(1)->text(), U("4"));
    // While combat slot 0 is empty its level label is hidden, not merely blank.
    QVERIFY(page->combatLevelLabel(0)->isHidden());

    QTest::mouseClick(page->skillSlot(1), Qt::LeftButton);
    QCOMPARE(page->combatLevelLabel(0)->text(), U("4"));
    QVERIFY(!page->combatLevelLabel(0)->isHidden());
    QCOMPARE(page->combatName(0)->text(), U("御弑有飞"));
    QVERIFY(page->combatSlot(0)->hasPicture());

    // An unlearnt skill is refused; a right click empties the slot, a left one does nothing.
    QTest::mouseClick(page->skillSlot(0), Qt::LeftButton);
    // Skill 0 is still unlearnt in a new game, so the click only raises the dialog.
    QVERIFY(w->dialog()->isVisible());
    // A left click on a filled combat slot changes nothing; only the right click below clears it,
    // hides the level and restores the name 未装备.
    QTest::mouseClick(page->combatSlot(0), Qt::LeftButton);
    QVERIFY(page->combatSlot(0)->hasPicture());
    QTest::mouseClick(page->combatSlot(0), Qt::RightButton);
    QVERIFY(!page->combatSlot(0)->hasPicture());
    QVERIFY(page->combatLevelLabel(0)->isHidden());
    QCOMPARE(page->combatName(0)->text(), U("未装备"));
}

// The card is checked for its title, heading, counter and the lines for the current and the next
// level.
void ShopSkillPageTest::hoveringASkillShowsItsCard() {
    PageGame g;
    MainWindow* w = g.window.get();
    w->tabs(1)->setCurrentIndex(1);
    // Mouse moves only reach a window that is exposed, so the test waits for it first.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    SkillPage* page = w->skillPage();
    // The level is set without touch or refresh, yet the card shows levels 3 and 4: it reads the
    // level when it opens.
    g.game.state.skills.jineng[0].dengji = 3;
    QTest::mouseMove(page->skillSlot(0), QPoint(10, 10));
    // QTRY_VERIFY polls, because the card appears through queued events rather than during
    // mouseMove itself.
    QTRY_VERIFY(w->skillCard()->isVisible());
    const QStringList texts = w->skillCard()->texts();
    QVERIFY2(texts.contains(U("突如其来")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(U("技能介绍")));
    QVERIFY(texts.contains(U("0/5")));
    QVERIFY(texts.contains(U("等级 3，增加主角 30%普通攻击伤害。触发概率 14%。")));
    QVERIFY(texts.contains(U("等级 4，增加主角 40%普通攻击伤害。触发概率 16%。")));

    // Moving off the icons onto the page hides it, and so does a click on a skill.
    QTest::mouseMove(w->skillPage(), QPoint(2, 2));
    QTRY_VERIFY(!w->skillCard()->isVisible());
    QTest::mouseMove(page->skillSlot(0), QPoint(12, 12));
    QTRY_VERIFY(w->skillCard()->isVisible());
    QTest::mouseClick(page->skillSlot(0), Qt::LeftButton);
    // A click hides the card at once, so here a plain QVERIFY is used and not a polling one.
    QVERIFY(!w->skillCard()->isVisible());
}

MOCHUAN_UI_TEST(ShopSkillPageTest)
#include "shop_skill_page_test.moc"
