// Drives the backpack, its item menu, the warehouse page, the worn equipment and the slot purchase with the
// mouse, on the real widgets found by their control names.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "backpack_page.h"
#include "battle_frame.h"
#include "character_page.h"
#include "core/item_catalogue.h"
#include "crafting_page.h"
#include "helpers/equipment.h"
#include "item_card_window.h"
#include "item_menu.h"
#include "item_slot.h"
#include "message_dialog.h"
#include "ui_test_registry.h"
#include "warehouse_page.h"
#include "window_fixture.h"

using namespace mochuan;
using namespace mochuan::testing;

namespace {

// A widget of the main window by its control name.
template <typename T>
T* Named(MainWindow* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    if (found == nullptr) qWarning() << "no widget named" << name;
    return found;
}

ItemSlot* Backpack(MainWindow* w, int i) {
    return Named<ItemSlot>(w, QStringLiteral("pic_beibao(%1)").arg(i));
}

ItemSlot* Warehouse(MainWindow* w, int i) {
    return Named<ItemSlot>(w, QStringLiteral("Pic_cangku(%1)").arg(i));
}

// Shows the tab that holds `page` (a page inside a scroll area too).
void ShowTab(QTabWidget* tabs, QWidget* page) {
    for (int k = 0; k < tabs->count(); ++k) {
        if (tabs->widget(k) == page || tabs->widget(k)->isAncestorOf(page)) tabs->setCurrentIndex(k);
    }
}

// Scrolls the backpack grid until slot i shows, as a player does in a small window.
ItemSlot* Reveal(MainWindow* w, int i) {
    ItemSlot* slot = Backpack(w, i);
    for (QWidget* p = slot->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            area->ensureWidgetVisible(slot, 0, 0);
            break;
        }
    }
    return slot;
}

// A double click as a widget gets it from a real mouse: a click, then the double click and its release.
void DoubleClick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::mouseDClick(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}

// The mouse moving over `w`, as the platform delivers it.
void Hover(QWidget* w) {
    const QPoint at(w->width() / 2, w->height() / 2);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Puts `count` of the catalogue item `name` into backpack slot i, as a game in that state would hold it.
void Give(MainWindow* w, int i, const char* name, float count) {
    GameState& s = w->game().state;
    s.inventory.beibao[static_cast<size_t>(i)] = BuildItemRecord(name);
    s.inventory.beibao_count[static_cast<size_t>(i)] = count;
    s.touch(dirty::kBackpack);
    w->refresh();
}

}  // namespace

class InventoryWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void stackGoesToTheWarehouseAndBack();
    void itemMenuOpensBesideTheSlotInsideThePage();
    void doubleClickWearsAndRightClickTakesOff();
    void doubleClickDrinksAndDrawsTheCooldownLine();
    void lockedSlotIsBoughtThroughTheDialog();
    void mythicPieceIsSmeltedIntoPoints();
    void achievementIsClaimedOnItsPage();
    void potionsAreCraftedFromThreePlants();
};

void InventoryWindowTest::stackGoesToTheWarehouseAndBack() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    auto* menu = Named<QFrame>(w, "Fram_youjian");
    QVERIFY(menu != nullptr && !menu->isVisible());

    // Slot 8 of a new game holds ten dungeon tickets.
    QTest::mouseClick(Backpack(w, 8), Qt::RightButton);
    QVERIFY(menu->isVisible());
    QCOMPARE(Named<QPushButton>(w, "Cmd_shiyong")->text(), U("使用"));
    QVERIFY(!w->itemCard()->isVisible());
    // Another slot's release closes it, as does its own 取消.
    QTest::mouseClick(Backpack(w, 3), Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    QTest::mouseClick(Backpack(w, 8), Qt::RightButton);
    QTest::mouseClick(Named<QPushButton>(w, "Cmd_quxiao"), Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    // Escape and a press elsewhere in the window close it as 取消 does.
    QTest::mouseClick(Backpack(w, 8), Qt::RightButton);
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!menu->isVisible());
    QVERIFY(!w->game().state.screen.youjian_visible);
    QTest::mouseClick(Backpack(w, 8), Qt::RightButton);
    QTest::mousePress(w->battleFrame(), Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    QVERIFY(!w->game().state.screen.youjian_visible);

    QTest::mouseClick(Backpack(w, 8), Qt::RightButton);
    QTest::mouseClick(Named<QPushButton>(w, "Cmd_cuncangku"), Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    QVERIFY(!Backpack(w, 8)->hasPicture());
    QVERIFY(Backpack(w, 8)->countText().isEmpty());
    ShowTab(w->tabs(2), w->warehousePage());
    QVERIFY(Warehouse(w, 0)->isVisible());
    QVERIFY(Warehouse(w, 0)->hasPicture());
    QCOMPARE(Warehouse(w, 0)->countText(), U("10"));

    // A left release shows the stored item's card; a right one the take-out buttons beside the slot.
    QTest::mouseClick(Warehouse(w, 0), Qt::LeftButton);
    QVERIFY(w->itemCard()->isVisible());
    QCOMPARE(w->itemCard()->nameText(), U("副本挑战卷"));
    QVERIFY(!w->comparisonCard()->isVisible());
    auto* take_out = Named<QPushButton>(w, "Cmd_quchu");
    auto* cancel = Named<QPushButton>(w, "Cmd_quxiao2");
    QTest::mouseClick(Warehouse(w, 9), Qt::RightButton);  // empty: nothing to take out
    QVERIFY(!take_out->isVisible());
    QTest::mouseClick(Warehouse(w, 0), Qt::RightButton, {}, QPoint(30, 30));
    QVERIFY(!w->itemCard()->isVisible());
    QVERIFY(take_out->isVisible() && cancel->isVisible());
    QVERIFY(w->warehousePage()->rect().contains(take_out->geometry()));
    QVERIFY(w->warehousePage()->rect().contains(cancel->geometry()));
    QVERIFY(!take_out->geometry().intersects(cancel->geometry()));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!take_out->isVisible() && !cancel->isVisible());
    QTest::mouseClick(Warehouse(w, 0), Qt::RightButton);
    QTest::mouseClick(take_out, Qt::LeftButton);
    QVERIFY(!take_out->isVisible());
    QVERIFY(!Warehouse(w, 0)->hasPicture());
    QVERIFY(Warehouse(w, 0)->countText().isEmpty());
    // Back into the first empty slot of the backpack.
    QVERIFY(Backpack(w, 1)->hasPicture());
    QCOMPARE(Backpack(w, 1)->countText(), U("10"));

    // 整理 closes the gap that the ticket left at slot 8.
    QTest::mouseClick(Named<QPushButton>(w, "Cmd_zhengli"), Qt::LeftButton);
    for (int i = 0; i <= 8; ++i) QVERIFY2(Backpack(w, i)->hasPicture(), qPrintable(QString::number(i)));
    QVERIFY(!Backpack(w, 9)->hasPicture());

    // A stored piece shows its card alone, even while a piece of its kind is worn.
    GameState& st = w->game().state;
    st.inventory.zhuangbei[0] = st.inventory.beibao[0];
    st.touch(dirty::kEquipment);
    QTest::mouseClick(Backpack(w, 0), Qt::RightButton);
    QCOMPARE(Named<QPushButton>(w, "Cmd_shiyong")->text(), U("强化"));
    QTest::mouseClick(Named<QPushButton>(w, "Cmd_cuncangku"), Qt::LeftButton);
    QTest::mouseClick(Warehouse(w, 0), Qt::LeftButton);
    QVERIFY(w->equipmentCard()->isVisible());
    QCOMPARE(w->equipmentCard()->nameText(), U("新手武器"));
    QVERIFY(!w->comparisonCard()->isVisible());
    QVERIFY(!w->itemCard()->isVisible());
}

void InventoryWindowTest::itemMenuOpensBesideTheSlotInsideThePage() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 2);
    QVERIFY(w != nullptr);
    auto* menu = Named<QFrame>(w, "Fram_youjian");
    const int cols = BackpackPage::kColumns;
    const int last_row = BackpackPage::kSlotsPerPage - cols;
    struct Case {
        int slot;
        bool left_of_pointer;
        bool above_pointer;
    };
    // The first page's corners and the last column and bottom row of the second.
    const Case cases[] = {
        {0, false, false},
        {cols - 1, true, false},
        {last_row, false, true},
        {BackpackPage::kSlotsPerPage - 1, true, true},
        {BackpackPage::kSlotsPerPage + 2 * cols - 1, true, false},
        {2 * BackpackPage::kSlotsPerPage - 3, false, true},
    };
    for (int i = BackpackPage::kSlotsPerPage; i < 2 * BackpackPage::kSlotsPerPage; ++i) {
        w->game().state.inventory.beibao_jiesuo[static_cast<size_t>(i)] = true;
    }
    w->game().state.inventory.beibao_last = kBackpackSlots - 1;
    for (const Case& c : cases) Give(w, c.slot, "副本挑战卷", 3);

    for (const Case& c : cases) {
        const QString what = QStringLiteral("slot %1").arg(c.slot);
        BackpackPage* page = w->backpackPage(c.slot / BackpackPage::kSlotsPerPage);
        ShowTab(w->tabs(3), page);
        ItemSlot* slot = Reveal(w, c.slot);
        const QPoint at(slot->width() / 2, slot->height() / 2);
        QTest::mouseClick(slot, Qt::RightButton, {}, at);
        QVERIFY2(menu->isVisible(), qPrintable(what));
        QCOMPARE(menu->parentWidget(), page);
        const QRect r = menu->geometry();
        QVERIFY2(page->rect().contains(r), qPrintable(what));
        const QPoint pointer = slot->mapTo(page, at);
        QCOMPARE(r.right() < pointer.x(), c.left_of_pointer);
        QCOMPARE(r.left() > pointer.x(), !c.left_of_pointer);
        QCOMPARE(r.bottom() < pointer.y(), c.above_pointer);
        QCOMPARE(r.top() > pointer.y(), !c.above_pointer);
        // Every caption fits its button.
        for (QPushButton* b : menu->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(), qPrintable(b->text()));
        }
    }
}

void InventoryWindowTest::doubleClickWearsAndRightClickTakesOff() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    auto* pugong = Named<QLabel>(w, "Lab_pugong");
    auto* worn = Named<ItemSlot>(w, "Pic_zhuangbei(0)");
    QVERIFY(pugong != nullptr && worn != nullptr);
    const int bare = pugong->text().toInt();
    QVERIFY(!worn->hasPicture());
    QCOMPARE(worn->placeholder(), U("武器"));

    // Slot 0 of a new game holds the starter weapon.
    DoubleClick(Backpack(w, 0));
    QVERIFY(worn->hasPicture());
    QVERIFY(!Backpack(w, 0)->hasPicture());
    QVERIFY2(pugong->text().toInt() > bare, qPrintable(pugong->text()));
    QVERIFY(!w->equipmentCard()->isVisible());

    // A double click on what it does not use leaves the stack whole, and no card stays behind.
    DoubleClick(Backpack(w, 8));
    QCOMPARE(Backpack(w, 8)->countText(), U("10"));
    QVERIFY(!w->itemCard()->isVisible());

    QTest::mouseClick(worn, Qt::LeftButton);  // only the right button takes it off
    QVERIFY(worn->hasPicture());
    // The worn piece's card leaves with the piece, and with the mouse leaving the window.
    Hover(worn);
    QVERIFY(w->equipmentCard()->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    QVERIFY(!w->equipmentCard()->isVisible());
    Hover(worn);
    QVERIFY(w->equipmentCard()->isVisible());
    QTest::mouseClick(worn, Qt::RightButton);
    QVERIFY(!worn->hasPicture());
    QVERIFY(!w->equipmentCard()->isVisible());
    QCOMPARE(worn->placeholder(), U("武器"));
    QVERIFY(Backpack(w, 0)->hasPicture());
    QVERIFY(Backpack(w, 0)->countText().isEmpty());
    QCOMPARE(pugong->text().toInt(), bare);
}

void InventoryWindowTest::doubleClickDrinksAndDrawsTheCooldownLine() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    GameState& st = w->game().state;
    constexpr int kSlot = 12;
    Give(w, kSlot, "低级生命药剂", 3);
    st.character.shengming_now = st.character.shengming_max / 2;
    st.touch(dirty::kStats);
    w->refresh();
    QWidget* line = w->backpackPage(0)->cooldownLine();
    QVERIFY(!line->isVisible());

    DoubleClick(Backpack(w, kSlot));
    QCOMPARE(Backpack(w, kSlot)->countText(), U("2"));
    QVERIFY(st.character.shengming_now > st.character.shengming_max / 2);
    // Under the slot drunk from, nearly its whole width, shorter each second, gone after the cooldown.
    QVERIFY(line->isVisible());
    const QRect slot = Backpack(w, kSlot)->geometry();
    QVERIFY(line->geometry().left() >= slot.left() && line->geometry().right() <= slot.right());
    QVERIFY(line->geometry().bottom() <= slot.bottom() && line->geometry().top() > slot.center().y());
    QVERIFY(line->width() > slot.width() * 3 / 4);
    const int full = line->width();
    DoubleClick(Backpack(w, kSlot));  // still cooling down
    QCOMPARE(Backpack(w, kSlot)->countText(), U("2"));
    QVERIFY(w->dialog()->isVisible());
    QCOMPARE(w->dialog()->text(), U("药剂冷却中..."));
    w->advanceGame(1000);
    QVERIFY(line->isVisible());
    QVERIFY(line->width() < full);
    w->advanceGame(3000);
    QVERIFY(!line->isVisible());
}

void InventoryWindowTest::lockedSlotIsBoughtThroughTheDialog() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 3);
    QVERIFY(w != nullptr);
    ShowTab(w->tabs(3), w->backpackPage(1));
    QVERIFY(Backpack(w, 60)->hasPicture() && Backpack(w, 61)->hasPicture());  // the locks

    // Any locked slot offers the next one.
    QTest::mouseClick(Backpack(w, 61), Qt::LeftButton);
    QVERIFY(w->dialog()->isVisible());
    QCOMPARE(w->dialog()->okCaption(), U("解锁"));
    QCOMPARE(w->dialog()->text(), U("你需要花费 5 元宝\n解锁一格背包吗？"));
    QTest::mouseClick(w->dialog()->okButton(), Qt::LeftButton);
    QVERIFY(!w->dialog()->isVisible());
    QVERIFY(!Backpack(w, 60)->hasPicture());
    QVERIFY(Backpack(w, 61)->hasPicture());
    QCOMPARE(w->backpackPage(1)->ingotLabel()->text(), U("4995"));

    // The next offer costs more, and 取消 buys nothing.
    QTest::mouseClick(Backpack(w, 61), Qt::RightButton);
    QCOMPARE(w->dialog()->text(), U("你需要花费 10 元宝\n解锁一格背包吗？"));
    QTest::mouseClick(w->dialog()->cancelButton(), Qt::LeftButton);
    QVERIFY(!w->dialog()->isVisible());
    QVERIFY(Backpack(w, 61)->hasPicture());
    QCOMPARE(w->backpackPage(1)->ingotLabel()->text(), U("4995"));
}

void InventoryWindowTest::mythicPieceIsSmeltedIntoPoints() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    // A 神话 ring of level 20: fifteen points and, below level 25, no ingots.
    GameState& st = w->game().state;
    st.inventory.beibao[20] = mochuan::testing_states::Equipment("戒指", "神话戒指", "神话", 20);
    st.inventory.beibao_count[20] = 1;
    st.touch(dirty::kBackpack);
    w->refresh();

    QTest::mouseClick(Reveal(w, 20), Qt::RightButton);
    auto* smelt = Named<QPushButton>(w, "Command1");
    QVERIFY(smelt->isVisible());
    QCOMPARE(smelt->text(), U("熔炼"));
    QTest::mouseClick(smelt, Qt::LeftButton);
    QVERIFY(!Backpack(w, 20)->hasPicture());

    ShowTab(w->tabs(2), w->craftingPage());
    auto* points = Named<QLabel>(w, "Lab_ronglian");
    QVERIFY(points->isVisible());
    QCOMPARE(points->text(), U("15"));
    // The caption before the points reads 熔炼值：.
    bool captioned = false;
    for (QLabel* l : w->craftingPage()->findChildren<QLabel*>())
        captioned = captioned || l->text() == U("熔炼值：");
    QVERIFY(captioned);
    QCOMPARE(Named<QPushButton>(w, "Cmd_ronglian")->text(), U("熔炼"));
}

void InventoryWindowTest::achievementIsClaimedOnItsPage() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    auto* caption = Named<QLabel>(w, "Lab_chengjiu(0)");
    ShowTab(w->tabs(1), caption);
    QCOMPARE(caption->text(), U("角色达到10级"));
    QCOMPARE(Named<QLabel>(w, "Lab_chengjiumiaoshu(1)")->text(), U("0"));
    auto* claim = Named<QPushButton>(w, "Cmd_chengjiu(0)");
    QTest::mouseClick(claim, Qt::LeftButton);
    QVERIFY(w->dialog()->isVisible());
    QTest::mouseClick(w->dialog()->cancelButton(), Qt::LeftButton);

    w->game().state.character.dengji = 12;
    w->game().state.touch(dirty::kStats);
    w->refresh();
    QTest::mouseClick(claim, Qt::LeftButton);
    QCOMPARE(caption->text(), U("角色达到20级"));
    QCOMPARE(Named<QLabel>(w, "Lab_yuanbao(0)")->text(), U("6000"));
}

void InventoryWindowTest::potionsAreCraftedFromThreePlants() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    GameState& st = w->game().state;
    const char* plants[] = {"小麦", "生姜", "土豆"};
    for (int j = 0; j < 3; ++j) {
        st.inventory.beibao[static_cast<size_t>(30 + j)] = BuildItemRecord(plants[j]);
        st.inventory.beibao_count[static_cast<size_t>(30 + j)] = 20;
    }
    st.touch(dirty::kBackpack);
    w->refresh();
    // Each plant goes into an input by the menu's 使用.
    for (int i = 30; i < 33; ++i) {
        QTest::mouseClick(Reveal(w, i), Qt::RightButton);
        QTest::mouseClick(w->itemMenu()->button("Cmd_shiyong"), Qt::LeftButton);
        QVERIFY(!Backpack(w, i)->hasPicture());
    }
    ShowTab(w->tabs(2), w->craftingPage());
    QCOMPARE(w->craftingPage()->potionInput(0)->countText(), U("20"));
    // More than the inputs hold is cut to what they hold.
    QLineEdit* quantity = w->craftingPage()->potionQuantity();
    quantity->selectAll();
    QTest::keyClicks(quantity, "25");
    QCOMPARE(quantity->text(), U("20"));
    quantity->selectAll();
    QTest::keyClicks(quantity, "7");
    QTest::mouseClick(Named<QPushButton>(w, "Cmd_zhiyao"), Qt::LeftButton);
    QCOMPARE(st.workbench.chengyao.mingzi, std::string("低级生命药剂"));
    QCOMPARE(w->craftingPage()->potionResult()->countText(), U("7"));
    QCOMPARE(w->craftingPage()->potionInput(2)->countText(), U("13"));
}

static int RunInventoryWindowTest(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("mochuan-test");
    InventoryWindowTest t;
    return QTest::qExec(&t, argc, argv);
}

MOCHUAN_UI_TEST_MAIN(InventoryWindowTest, RunInventoryWindowTest)

#include "inventory_window_test.moc"
