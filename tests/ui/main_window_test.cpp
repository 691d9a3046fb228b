// Drives the main window in play: the fonts, a fight, the cards, the dialog, the idle settings, the boss
// key, the colours, the window's fit on the screen and the wake-ups of its clock.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <algorithm>

#include "app_shell.h"
#include "backpack_page.h"
#include "battle_frame.h"
#include "battle_log_view.h"
#include "boss_key.h"
#include "character_page.h"
#include "contrast.h"
#include "core/dialog.h"
#include "core/kinds.h"
#include "engine/game.h"
#include "flow/timers.h"
#include "fonts.h"
#include "game_driver.h"
#include "hp_bar.h"
#include "idle_settings_window.h"
#include "item_art.h"
#include "item_card_window.h"
#include "item_slot.h"
#include "main_window.h"
#include "map_page.h"
#include "message_dialog.h"
#include "persist/save_file.h"
#include "shop_page.h"
#include "ui_test_registry.h"
#include "window_fixture.h"
#include "world/maps.h"

using namespace mochuan;
using namespace mochuan::testing;

namespace {

QStringList BackpackTexts(MainWindow* w) {
    QStringList out;
    for (int i = 0; i < kBackpackSlots; ++i) {
        ItemSlot* slot = w->backpackPage(i / BackpackPage::kSlotsPerPage)->slot(i);
        out << QString::number(slot->hasPicture()) + ":" + slot->countText();
    }
    return out;
}

// The shown controls below `root` (the widgets named after the game's controls) that a scroll area or the
// window cuts.
QStringList ControlsOutOfSight(QWidget* root) {
    QStringList out;
    for (QWidget* control : root->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith("qt_") || !control->isVisible()) continue;
        if (control->visibleRegion().boundingRect() != control->rect()) out << name;
    }
    return out;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void chineseCaptionsHaveEveryGlyph();
    void fightFillsLogMonstersAndBackpack();
    void idleWithoutMapAsksForAMap();
    void cardsShowTheItemUnderTheMouse();
    void idleSettingsWipeNonNumbersAndApply();
    void bossKeyHidesAndShowsWithoutStoppingTheGame();
    void coloursCountsAndCaptionsRead();
    void windowsStayOnTheScreenAndEveryControlInReach();
    void slowTimersDueTogetherWakeTheWindowOnce();
};

void MainWindowTest::chineseCaptionsHaveEveryGlyph() {
    // Missing glyphs shape to index 0, and the boxes drawn for them are as dark as real text.
    const QString family = InstallGameFont();
    QVERIFY2(!family.isEmpty(), "no CJK font installed (fonts-wqy-microhei)");
    for (const QString& caption :
         {MainWindow::Caption(), U("创建人物"), U("内外兼修"), U("请先选择一个地图！")}) {
        QTextLayout layout(caption, QApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            for (quint32 index : run.glyphIndexes()) {
                QVERIFY2(index != 0,
                         qPrintable(caption + " has a missing glyph in " + run.rawFont().familyName()));
                ++glyphs;
            }
        }
        QVERIFY(glyphs >= caption.size() - 2);
    }
}

void MainWindowTest::fightFillsLogMonstersAndBackpack() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 4);
    QVERIFY(w != nullptr && w->isVisible());
    // A new character reads 0 where the game writes nothing.
    QCOMPARE(w->characterPage()->bar("jingyan")->text(), U("0/100"));
    QCOMPARE(w->findChild<QLabel*>("lab_shengwang")->text(), U("0"));
    QCOMPARE(w->windowTitle(), U("墨川行 正式版1.1.0 老板键:ALT+1"));
    QCOMPARE(s.shell.game()->state.character.gongfa, 4);
    QCOMPARE(w->battleFrame()->pathLabel()->text(), U("内外兼修"));
    QVERIFY(!w->battleFrame()->portrait()->pixmap().isNull());
    QVERIFY(QFile::exists(dir.path() + "/save/save.ini"));
    QVERIFY(QFile::exists(dir.path() + "/save/save.sv"));
    QCOMPARE(w->characterPage()->statLabel("dengji")->text(), U("1"));
    QCOMPARE(w->characterPage()->statLabel("jinbi")->text(), U("1000000"));
    QCOMPARE(w->backpackPage(0)->slot(8)->countText(), U("10"));
    QVERIFY(w->backpackPage(0)->slot(0)->hasPicture());
    QVERIFY(w->backpackPage(0)->slot(0)->countText().isEmpty());  // equipment shows no count
    QVERIFY(w->backpackPage(1)->slot(60)->hasPicture());          // locked: the lock picture

    QTest::mouseClick(w->mapPage()->mapButton(0), Qt::LeftButton);
    QCOMPARE(w->battleFrame()->mapLabel()->text(), U("尚武村"));
    QCOMPARE(w->mapPage()->levelLabel()->text(), U("1"));
    QTest::mouseClick(w->characterPage()->idleButton(), Qt::LeftButton);
    QCOMPARE(w->characterPage()->idleButton()->text(), U("停止挂机"));

    const QStringList before = BackpackTexts(w);
    const int redraws = w->battleFrame()->log()->fullRedraws();
    w->advanceGame(5000);
    // Between two clears of the log the view only appends the new lines.
    QCOMPARE(w->battleFrame()->log()->fullRedraws(), redraws);
    QCOMPARE(s.shell.game()->state.dirty_flags, dirty::Areas{0});
    QVERIFY(w->battleFrame()->monsterCaption(0)->text().contains("(lv"));
    QVERIFY(!w->battleFrame()->monsterPicture(0)->pixmap().isNull());
    QVERIFY(w->battleFrame()->log()->toPlainText().contains(U("【战斗】:")));
    // Play on until a drop changes the backpack (a few game minutes at most).
    bool changed = false;
    for (int minute = 0; minute < 60 && !changed; ++minute) {
        w->advanceGame(60000);
        changed = BackpackTexts(w) != before;
    }
    QVERIFY2(changed, "no drop reached the backpack in an hour of fighting");
    // The view only appends between clears of the log.
    const QString shown = w->battleFrame()->log()->toPlainText().trimmed();
    const QString expected = QString::fromStdString(s.shell.game()->state.screen.battle_log.text()).trimmed();
    QCOMPARE(shown, expected);
}

void MainWindowTest::idleWithoutMapAsksForAMap() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    QVERIFY(!w->dialog()->isVisible());
    QTest::mouseClick(w->characterPage()->idleButton(), Qt::LeftButton);
    QVERIFY(w->dialog()->isVisible());
    QCOMPARE(w->dialog()->text(), U("请先选择一个地图！"));
    QCOMPARE(w->dialog()->okCaption(), U("确定"));
    QCOMPARE(w->characterPage()->idleButton()->text(), U("开始挂机"));
    // Centred on the main window, and the game goes on while it is open.
    QVERIFY(qAbs(w->dialog()->frameGeometry().center().x() - w->frameGeometry().center().x()) <= 2);
    const int64_t before = s.shell.game()->clock.now();
    w->advanceGame(3000);
    QCOMPARE(s.shell.game()->clock.now(), before + 3000);
    QTest::mouseClick(w->dialog()->okButton(), Qt::LeftButton);
    QVERIFY(!w->dialog()->isVisible());
    QVERIFY(!s.shell.game()->state.screen.dialog.visible);
    // Escape and Enter close it too, with the focus in the main window.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QTest::mouseClick(w->characterPage()->idleButton(), Qt::LeftButton);
        QVERIFY(w->dialog()->isVisible());
        QTest::keyClick(w->characterPage()->idleButton(), key);
        QVERIFY(!w->dialog()->isVisible());
        QVERIFY(!s.shell.game()->state.screen.dialog.visible);
    }
}

void MainWindowTest::cardsShowTheItemUnderTheMouse() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 2);
    QVERIFY(w != nullptr);
    BackpackPage* page = w->backpackPage(0);
    QTest::mouseClick(page->slot(0), Qt::LeftButton);
    QVERIFY(w->equipmentCard()->isVisible());
    QVERIFY(!w->itemCard()->isVisible());
    QCOMPARE(w->equipmentCard()->nameText(), U("新手武器"));
    QCOMPARE(w->equipmentCard()->nameColour(), QColor(255, 0, 0));  // 神话
    QVERIFY(w->equipmentCard()->texts().contains(U("普攻")));
    QVERIFY(!w->comparisonCard()->isVisible());  // nothing worn

    QTest::mouseClick(page->slot(8), Qt::LeftButton);
    QVERIFY(w->itemCard()->isVisible());
    QVERIFY(!w->equipmentCard()->isVisible());
    QCOMPARE(w->itemCard()->nameText(), U("副本挑战卷"));

    // An empty slot, another button, or the battle frame hide the cards.
    QTest::mouseClick(page->slot(1), Qt::LeftButton);
    QVERIFY(!w->itemCard()->isVisible());
    QTest::mouseClick(page->slot(8), Qt::LeftButton);
    QTest::mouseClick(page->slot(8), Qt::RightButton);
    QVERIFY(!w->itemCard()->isVisible());
    QTest::mouseClick(page->slot(8), Qt::LeftButton);
    QTest::mouseMove(w->battleFrame()->log()->viewport(), QPoint(20, 20));
    QVERIFY(!w->itemCard()->isVisible());

    // A worn piece of the same kind stands to the left of the backpack piece's card.
    GameState& st = s.shell.game()->state;
    st.inventory.zhuangbei[0] = st.inventory.beibao[0];
    st.inventory.zhuangbei[0].mingzi = "旧武器";
    st.touch(dirty::kEquipment);
    w->refresh();
    QTest::mouseClick(page->slot(0), Qt::LeftButton);
    QVERIFY(w->comparisonCard()->isVisible());
    QCOMPARE(w->comparisonCard()->nameText(), U("旧武器"));
    QVERIFY(w->comparisonCard()->texts().contains(U("已装备")));
    QCOMPARE(w->comparisonCard()->geometry().right() + 1, w->equipmentCard()->geometry().left());
}

void MainWindowTest::idleSettingsWipeNonNumbersAndApply() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 3);
    QVERIFY(w != nullptr);
    QTest::mouseClick(w->characterPage()->settingsButton(), Qt::LeftButton);
    IdleSettingsWindow* iw = w->idleSettings();
    QVERIFY(iw->isVisible());
    QCOMPARE(iw->threshold()->text(), U("80"));
    iw->threshold()->selectAll();
    QTest::keyClicks(iw->threshold(), "5x");
    QCOMPARE(iw->threshold()->text(), QString());
    QTest::keyClicks(iw->threshold(), "65");
    QCOMPARE(QString::fromStdString(s.shell.game()->state.screen.guaji_shezhi.shengming_text), U("65"));
    QTest::mouseClick(iw->box(IdleSettingsWindow::Shengming), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(iw->box(IdleSettingsWindow::Pinzhi0), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(iw->saveButton(), Qt::LeftButton);
    QVERIFY(!iw->isVisible());
    QVERIFY(s.shell.game()->clock.enabled(TimerId::Tim_guaji1));
    QVERIFY(s.shell.game()->clock.enabled(TimerId::Tim_guaji2));
    // The wave size goes to the game.
    QTest::mouseClick(w->characterPage()->waveOption(2), Qt::LeftButton);
    QCOMPARE(s.shell.game()->state.fight.shuaguai, 2);
}

void MainWindowTest::bossKeyHidesAndShowsWithoutStoppingTheGame() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr && w->bossKey() != nullptr);
    if (QGuiApplication::platformName() != "xcb") {
        QVERIFY(!w->bossKey()->isGlobal());
        QVERIFY(w->battleFrame()->log()->toPlainText().contains(U("老板键ALT+1只在游戏窗口内有效")));
    }
    QTest::mouseClick(w->mapPage()->mapButton(0), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->idleButton(), Qt::LeftButton);
    ToggleMainWindow(w);
    QVERIFY(!w->isVisible());
    const auto runs = s.shell.game()->state.screen.battle_log.end_serial();
    w->advanceGame(5000);
    QVERIFY(s.shell.game()->state.screen.battle_log.end_serial() > runs);
    // A message open before comes back with the window, both where they stood.
    ShowMessage(s.shell.game()->state, "请先选择一个地图！");
    ToggleMainWindow(w);
    QVERIFY(w->isVisible());
    w->refresh();
    const QPoint window_at = w->pos();
    const QPoint message_at = w->dialog()->pos();
    ToggleMainWindow(w);
    QVERIFY(!w->dialog()->isVisible());
    ToggleMainWindow(w);
    QCOMPARE(w->pos(), window_at);
    QVERIFY(w->dialog()->isVisible());
    QCOMPARE(w->dialog()->pos(), message_at);
}

void MainWindowTest::coloursCountsAndCaptionsRead() {
    PageGame g;
    MainWindow* w = g.window.get();
    // The log's colours read on its ground, each in its own hue; black, red and blue as the rules give them.
    BattleLogView* log = w->battleFrame()->log();
    const QColor ground = log->palette().color(QPalette::Base);
    for (const uint32_t rgb : {0xff0000u, 0x0000ffu, 0x804000u, 0xff00ffu, 0xffff00u, 0xc0ffffu, 0x000000u}) {
        const QColor given = QColor::fromRgb(rgb);
        const QColor ink = log->inkFor(rgb);
        QVERIFY2(ContrastRatio(ink, ground) >= 3.0, qPrintable(given.name() + " as " + ink.name()));
        QCOMPARE(ink.hslHue(), given.hslHue());
        if (ContrastRatio(given, ground) >= 3.0) QCOMPARE(ink, given);
    }
    // The quality boxes of 挂机设置: the caption reads, the box shows, and a tick tells at a glance.
    IdleSettingsWindow* settings = w->idleSettings();
    settings->show();
    const QColor dark = settings->palette().color(QPalette::Window);
    for (int q = 0; q < 7; ++q) {
        QCheckBox* box = settings->box(IdleSettingsWindow::Pinzhi0 + q);
        QVERIFY2(ContrastRatio(box->palette().color(QPalette::WindowText), dark) >= 3.0,
                 qPrintable(box->text()));
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        box->setChecked(false);
        const QImage off = box->grab(mark).toImage();
        box->setChecked(true);
        const QImage on = box->grab(mark).toImage();
        int rim = 0;
        int ticked = 0;
        for (int y = 0; y < off.height(); ++y) {
            for (int x = 0; x < off.width(); ++x) {
                rim += ContrastRatio(off.pixelColor(x, y), dark) >= 3.0;
                ticked += ContrastRatio(on.pixelColor(x, y), off.pixelColor(x, y)) >= 3.0;
            }
        }
        QVERIFY2(rim >= 8 && ticked >= 8,
                 qPrintable(QString("%1: rim %2, tick %3").arg(box->text()).arg(rim).arg(ticked)));
    }
    // A drawn tile's initials read on every quality, and a count of four digits stays clear of them.
    for (const QualityInfo& q : kQualities)
        QVERIFY(ContrastRatio(TextOn(QColor::fromRgb(q.rgb)), QColor::fromRgb(q.rgb)) >= 3.0);
    for (ItemSlot* slot :
         {w->backpackPage(0)->slot(0), w->characterPage()->findChild<ItemSlot*>("Pic_guajiyao(0)")}) {
        QVERIFY(slot != nullptr);
        slot->setCountText("9999");
        const QSize tile = slot->size() - QSize(2, 2);
        const QRectF caption = ItemCaptionBounds(tile, U("低级生命药剂"), slot->font()).translated(1, 1);
        QVERIFY2(!caption.intersects(slot->countBounds()), qPrintable(QString::number(slot->side())));
        QVERIFY(QRectF(slot->rect()).contains(slot->countBounds()));
    }
}

void MainWindowTest::windowsStayOnTheScreenAndEveryControlInReach() {
    QTemporaryDir dir;
    Shell s(dir.path());
    MainWindow* w = Create(s, 1);
    QVERIFY(w != nullptr);
    // Every map open, the one with the longest drop list chosen.
    GameState& st = s.shell.game()->state;
    st.world.ditu_jiesuo.fill(true);
    st.touch(dirty::kAll);
    w->refresh();
    const auto longest = std::max_element(kMaps.begin(), kMaps.end(), [](const MapInfo& a, const MapInfo& b) {
        return a.drop_list.size() < b.drop_list.size();
    });
    QTest::mouseClick(w->mapPage()->mapButton(static_cast<int>(longest - kMaps.begin())), Qt::LeftButton);
    // The window on a 1366 x 768 screen and on a small laptop's, each with a panel and a title bar: every
    // control of every page shows whole, unscrolled.
    for (const QSize size : {QSize(1366, 690), QSize(1000, 680)}) {
        w->resize(size);
        QApplication::processEvents();
        QCOMPARE(w->size(), size);
        QStringList out_of_sight;
        for (QTabWidget* tabs : {w->tabs(1), w->tabs(2), w->tabs(3)}) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                // The shop's own pages each in turn.
                QTabWidget* inner =
                    tabs->currentWidget()->isAncestorOf(w->shopPage()) ? w->shopPage()->tabs() : nullptr;
                for (int j = 0; j < (inner != nullptr ? inner->count() : 1); ++j) {
                    if (inner != nullptr) inner->setCurrentIndex(j);
                    QApplication::processEvents();
                    out_of_sight << ControlsOutOfSight(w->centralWidget());
                }
            }
            tabs->setCurrentIndex(0);
        }
        out_of_sight.removeDuplicates();
        QVERIFY2(out_of_sight.isEmpty(),
                 qPrintable(
                     QString("%1x%2: %3").arg(size.width()).arg(size.height()).arg(out_of_sight.join(", "))));
    }
    // 挂机设置 opens below the mouse, yet whole on the screen when the button sits near its bottom.
    CharacterPage* page = w->characterPage();
    const QRect area = w->screen()->availableGeometry();
    const QPoint button = page->settingsButton()->mapToGlobal(QPoint(0, 0));
    w->move(w->pos() + QPoint(area.right() - 60 - button.x(), area.bottom() - 30 - button.y()));
    QTest::mouseClick(page->settingsButton(), Qt::LeftButton);
    QVERIFY(w->idleSettings()->isVisible());
    QVERIFY2(area.contains(w->idleSettings()->frameGeometry()),
             qPrintable(QString("%1,%2").arg(w->idleSettings()->x()).arg(w->idleSettings()->y())));
}

void MainWindowTest::slowTimersDueTogetherWakeTheWindowOnce() {
    PageGame g;
    Clock& clock = g.game.clock;
    GameDriver driver(g.game);
    const struct {
        int64_t apart;  // ms between the starts of the one-second tick and the battle tick
        bool blink;     // the enhancement's 80 ms blink runs too
        int64_t wake;
    } cases[] = {{400, false, 1000}, {500, false, 1000}, {700, false, 300}, {400, true, 80}};
    for (const auto& c : cases) {
        for (int t = 0; t < kTimerCount; ++t) clock.stop(static_cast<TimerId>(t));
        clock.start(TimerId::Timer1);
        clock.set_now(clock.now() + c.apart);
        clock.start(TimerId::Tim_zhandou);
        if (c.blink) clock.start(TimerId::Tim_qianghua);
        QCOMPARE(driver.msUntilNextDue(), c.wake);
    }
    for (int t = 0; t < kTimerCount; ++t) clock.stop(static_cast<TimerId>(t));
    QCOMPARE(driver.msUntilNextDue(), int64_t{-1});
}

static int RunMainWindowTest(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("mochuan-test");
    MainWindowTest t;
    return QTest::qExec(&t, argc, argv);
}

MOCHUAN_UI_TEST_MAIN(MainWindowTest, RunMainWindowTest)

#include "main_window_test.moc"
