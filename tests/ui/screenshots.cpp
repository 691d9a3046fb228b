// Takes the screenshots a person would look at: the creation window, the main window during a fight
// (pages 人物 and 背包1), an open item card, the idle settings, the item menu, the page 仓库, the pages 技能
// and 商店 and the skill card, the page 强化 after an attempt, the pages 生产, 制作, 成就1 and 地图, the
// windows 统计 and 恢复存档, and the chart. Run under Xvfb (scripts/screenshots.sh).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include "app_shell.h"
#include "backpack_page.h"
#include "character_page.h"
#include "controls/control_table.h"
#include "core/dialog.h"
#include "core/item_catalogue.h"
#include "crafting_page.h"
#include "creation_window.h"
#include "engine/game.h"
#include "engine/random.h"
#include "enhancement_page.h"
#include "flow/history_flow.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "helpers/equipment.h"
#include "idle/entry_actions.h"
#include "idle_settings_window.h"
#include "item_art.h"
#include "item_card_window.h"
#include "item_menu.h"
#include "item_slot.h"
#include "main_window.h"
#include "map_page.h"
#include "message_dialog.h"
#include "persist/save_history.h"
#include "production/plots.h"
#include "production_page.h"
#include "progress_chart_window.h"
#include "restore_dialog.h"
#include "shop_page.h"
#include "skill_card_window.h"
#include "skill_page.h"
#include "tongji_window.h"
#include "warehouse_page.h"

using namespace mochuan;

namespace {

// The screen as the player sees it (every window, cards included); a widget grab where there is no screen.
QPixmap Shot(QWidget* w, QRect area = {}) {
    QApplication::processEvents();
    QTest::qWait(150);
    if (area.isNull()) area = w->frameGeometry();
    if (QGuiApplication::platformName() == "xcb") {
        return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(),
                                                            area.height());
    }
    return w->grab();
}

bool Save(const QPixmap& p, const QString& path) {
    const bool ok = p.save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << " (" << p.width() << "x" << p.height()
                        << ")\n";
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);
    QTemporaryDir data;
    AppShell::Options o;
    o.data_dir = data.path();
    o.realtime = false;
    if (argc > 2) o.pic_root = QString::fromLocal8Bit(argv[2]);
    AppShell shell(o);
    if (shell.start() != -1 || shell.creationWindow() == nullptr) return 1;
    shell.game()->set_rng(std::make_unique<SeededRandom>(7));
    // A fixed wall clock: the history's copies carry the same times in every run.
    int64_t wall = *HistoryTime("20261213-024000.sv");
    shell.game()->settings.wall_clock = [&wall] { return wall; };
    bool ok = true;

    CreationWindow* c = shell.creationWindow();
    QTest::mouseClick(c->option(4), Qt::LeftButton);
    ok &= Save(Shot(c), out + "/1-creation.png");
    QTest::mouseClick(c->createButton(), Qt::LeftButton);

    MainWindow* w = shell.mainWindow();
    w->move(10, 10);
    QTest::mouseClick(w->mapPage()->mapButton(0), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->waveOption(2), Qt::LeftButton);
    QTest::mouseClick(w->characterPage()->idleButton(), Qt::LeftButton);
    w->advanceGame(150 * 1000);
    w->tabs(1)->setCurrentIndex(0);
    w->tabs(3)->setCurrentIndex(0);
    ok &= Save(Shot(w), out + "/2-fight-character-backpack1.png");

    // A left click on the starter weapon opens its card beside the mouse.
    ItemSlot* slot = w->backpackPage(0)->slot(0);
    QTest::mouseClick(slot, Qt::LeftButton, {}, QPoint(20, 20));
    QRect area = w->frameGeometry().united(w->equipmentCard()->frameGeometry());
    ok &= Save(Shot(w, area), out + "/3-item-card.png");
    ok &= Save(w->equipmentCard()->grab(), out + "/3b-item-card-alone.png");

    QTest::mouseClick(w->characterPage()->settingsButton(), Qt::LeftButton);
    QTest::mouseClick(w->idleSettings()->findChild<QCheckBox*>("Chk_shenglv"), Qt::LeftButton);
    ok &= Save(Shot(w, w->frameGeometry().united(w->idleSettings()->frameGeometry())),
               out + "/4-idle-settings.png");
    ok &= Save(w->idleSettings()->grab(), out + "/4b-idle-settings-alone.png");

    // The item menu of a stack in the last column opens to the left of the mouse; an HP potion drunk just
    // before leaves its cooldown line under its slot.
    w->idleSettings()->hide();
    BackpackPage* page = w->backpackPage(0);
    for (int i = 0; i < BackpackPage::kSlotsPerPage; ++i) {
        if (shell.game()->state.inventory.beibao[static_cast<size_t>(i)].mingzi == "低级生命药剂") {
            QTest::mouseDClick(page->slot(i), Qt::LeftButton);
            break;
        }
    }
    QTest::mouseClick(page->slot(4), Qt::RightButton, {}, QPoint(24, 24));
    ok &= Save(Shot(w), out + "/6-item-menu.png");
    QTest::mouseClick(w->itemMenu()->button("Cmd_quxiao"), Qt::LeftButton);

    // A few stacks stored through the menu, then the take-out buttons of one of them.
    for (int i : {2, 5, 8, 9}) {
        QTest::mouseClick(page->slot(i), Qt::RightButton);
        QTest::mouseClick(w->itemMenu()->button("Cmd_cuncangku"), Qt::LeftButton);
    }
    WarehousePage* warehouse = w->warehousePage();
    w->tabs(2)->setCurrentIndex(1);
    QTest::mouseClick(warehouse->slot(2), Qt::RightButton, {}, QPoint(24, 24));
    ok &= Save(Shot(w), out + "/7-warehouse.png");
    QTest::mouseClick(warehouse->cancelButton(), Qt::LeftButton);

    // A locked slot offers itself for ingots: the dialog in its 解锁 mode.
    w->tabs(3)->setCurrentIndex(1);
    QTest::mouseClick(w->backpackPage(1)->slot(65), Qt::LeftButton);
    ok &= Save(Shot(w), out + "/8-unlock-dialog.png");
    QTest::mouseClick(w->dialog()->cancelButton(), Qt::LeftButton);

    // The page 技能: three skills of 内外兼修 learnt, one of them in a combat slot, and a skill's card.
    w->equipmentCard()->hide();
    w->idleSettings()->hide();
    GameState& st = shell.game()->state;
    st.skills.jineng[12].dengji = 3;
    st.skills.jineng[12].shulian = 12;
    st.skills.jineng[12].shulian_max = 40;
    st.skills.jineng[13].dengji = 1;
    st.skills.jineng[15].dengji = 2;
    st.touch(dirty::kSkills);
    w->refresh();
    w->tabs(1)->setCurrentIndex(1);
    QTest::mouseClick(w->skillPage()->skillSlot(12), Qt::LeftButton);
    ok &= Save(Shot(w), out + "/9-skills.png");
    QTest::mouseMove(w->skillPage()->skillSlot(12), QPoint(20, 20));
    ok &=
        Save(Shot(w, w->frameGeometry().united(w->skillCard()->frameGeometry())), out + "/10-skill-card.png");
    ok &= Save(w->skillCard()->grab(), out + "/10b-skill-card-alone.png");

    // The page 商店 after a purchase of five potions and a left click on a ware, then the ingot shop as it
    // opens.
    w->skillCard()->hide();
    w->tabs(2)->setCurrentIndex(2);
    ShopPage* shop = w->shopPage();
    shop->quantityBox(Shop::Jinbi)->selectAll();
    QTest::keyClicks(shop->quantityBox(Shop::Jinbi), "5");
    QTest::mouseClick(shop->icon(Shop::Jinbi, 1), Qt::RightButton);
    QTest::mouseClick(shop->icon(Shop::Jinbi, 9), Qt::LeftButton);
    ok &= Save(Shot(w), out + "/11-shop-gold.png");
    shop->tabs()->setCurrentIndex(2);
    ok &= Save(Shot(w), out + "/12-shop-ingots.png");

    // The page 强化: a level-40 sword and lucky stones put in through the item menu, enhanced twice with
    // draws that succeed, the result shown on the first tick of its blink.
    ItemRecord sword = testing_states::Equipment("武器", "青锋剑", "传说", 40);
    sword.pugong = 180;
    sword.zhaojia = 12;
    st.inventory.beibao[30] = sword;
    st.inventory.beibao_count[30] = 1;
    st.inventory.beibao[31] = BuildItemRecord("低级强化石");  // the starter stack went to the warehouse
    st.inventory.beibao_count[31] = 20;
    st.touch(dirty::kBackpack);
    w->refresh();
    w->tabs(3)->setCurrentIndex(0);
    for (int i : {30, 4}) {
        QTest::mouseClick(page->slot(i), Qt::RightButton);
        QTest::mouseClick(w->itemMenu()->button("Cmd_shiyong"), Qt::LeftButton);
    }
    w->tabs(2)->setCurrentIndex(4);
    shell.game()->set_rng(std::make_unique<ScriptedRandom>(std::vector<double>{0.0, 0.0}));
    for (int k = 0; k < 2; ++k) QTest::mouseClick(w->enhancementPage()->enhanceButton(), Qt::LeftButton);
    w->advanceGame(80);
    ok &= Save(Shot(w), out + "/13-enhancement.png");
    shell.game()->set_rng(std::make_unique<SeededRandom>(7));
    // The page 生产 of a level-60 character: farm plot 0 planted and grown a minute, farm plot 1 and mine
    // plot 0 opened, the product of ranch plot 0 waiting.
    st.character.dengji = 60;
    st.character.yuanbao = 20000;
    st.screen.guaji_shezhi.visible = false;
    st.touch(dirty::kAll);
    w->refresh();
    w->tabs(3)->setCurrentIndex(2);
    ProductionPage* plots = w->productionPage();
    for (const auto& [producer, plot] : {std::pair{Producer::Farm, 0}, std::pair{Producer::Farm, 0},
                                         std::pair{Producer::Farm, 1}, std::pair{Producer::Mine, 0}})
        QTest::mouseClick(plots->actionButton(producer, plot), Qt::LeftButton);
    st.plots[2][0].opened = true;
    st.plots[2][0].zhuangtai = -1;
    st.touch(dirty::kProduction);
    w->advanceGame(61 * 1000);
    ok &= Save(Shot(w), out + "/14-production.png");

    // The page 制作: three plants in the potion inputs with a quantity typed, and smelting points to spend.
    const char* plants[] = {"小麦", "生姜", "土豆"};
    for (int j = 0; j < 3; ++j) {
        st.inventory.beibao[static_cast<size_t>(40 + j)] = BuildItemRecord(plants[j]);
        st.inventory.beibao_count[static_cast<size_t>(40 + j)] = 50;
    }
    st.character.ronglianzhi = 12500;
    st.touch(dirty::kBackpack | dirty::kWorkbench);
    w->refresh();
    w->tabs(3)->setCurrentIndex(0);
    for (int i = 40; i < 43; ++i) {
        QTest::mouseClick(page->slot(i), Qt::RightButton);
        QTest::mouseClick(w->itemMenu()->button("Cmd_shiyong"), Qt::LeftButton);
    }
    w->tabs(2)->setCurrentIndex(3);
    w->craftingPage()->potionQuantity()->selectAll();
    QTest::keyClicks(w->craftingPage()->potionQuantity(), "10");
    ok &= Save(Shot(w), out + "/15-crafting.png");

    // The page 成就1 with a few counters grown.
    st.achievements.shengli_cishu = 1234;
    st.touch(dirty::kAchievements);
    w->refresh();
    w->tabs(1)->setCurrentIndex(3);
    ok &= Save(Shot(w), out + "/16-achievements.png");

    // The page 地图 with a dungeon entered: its countdown on the button, the waves in the log.
    st.inventory.beibao[44] = BuildItemRecord(kDungeonTicket);
    st.inventory.beibao_count[44] = 1;
    st.touch(dirty::kBackpack);
    w->tabs(2)->setCurrentIndex(0);
    QTest::mouseClick(w->mapPage()->mapButton(0), Qt::LeftButton);
    QTest::mouseClick(w->mapPage()->dungeonButton(), Qt::LeftButton);
    w->advanceGame(3000);
    // The win chances under the two buttons come from a worker: wait for them.
    for (int k = 0; k < 200 && w->mapPage()->bossChance()->text() == QString::fromUtf8("胜率 —"); ++k)
        QTest::qWait(10);
    ok &= Save(Shot(w), out + "/17-map-dungeon.png");

    // The designers' window 统计 after both calculators ran.
    w->showTongji();
    QTest::mouseClick(w->statisticsWindow()->runButton(false), Qt::LeftButton);
    QTest::mouseClick(w->statisticsWindow()->runButton(true), Qt::LeftButton);
    ok &= Save(Shot(w->statisticsWindow()), out + "/18-statistics.png");
    w->statisticsWindow()->hide();

    // The window 恢复存档 over three copies of the history made an hour apart, a level higher and a map
    // further in each, above the copy the minute's backup made while the plots grew.
    wall += 3600;
    for (int k = 0; k < 3; ++k, wall += 3600) {
        st.character.dengji = static_cast<float>(57 + k) + 0.000101f;
        st.character.jinbi += 150000;
        st.world.ditu_jiesuo[static_cast<size_t>(k + 4)] = true;
        KeepCurrentGameInHistory(*shell.game());
    }
    w->showRestoreDialog();
    ok &= Save(Shot(w->restoreDialog()), out + "/20-restore.png");
    w->restoreDialog()->hide();

    // A long message grows with its text: what offline play did, every line.
    ShowMessage(shell.game()->state,
                "离线挂机 1小时0分0秒\n胜利 812 次，失败 0 次\n经验 +10.3万\n等级 12 → 15\n金币 +5.2万\n"
                "掉落 装备 96 件，物品 310 个\n背包已满而失去的掉落 27 个");
    w->refresh();
    ok &= Save(Shot(w), out + "/21-long-message.png");
    QTest::keyClick(w, Qt::Key_Escape);

    // The question before an import and the export's file dialog, in Chinese.
    for (const char* name : {"22-question.png", "23-file-dialog.png"}) {
        const QString file = out + "/" + name;
        QTimer::singleShot(300, [&ok, file] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            ok &= Save(Shot(modal), file);
            modal->close();
        });
        if (QString(name).startsWith("22")) {
            const QString carried = data.path() + "/carried.sv";
            w->exportSaveTo(carried);
            w->importSaveFrom(carried);
        } else {
            for (QAction* a : w->findChildren<QAction*>())
                if (a->text() == QString::fromUtf8("导出存档…")) a->trigger();
        }
    }

    // The window on a 1366 x 768 screen and on a laptop's, every control in sight, and on a smaller one,
    // where the window scrolls as a whole. In the screen's corner: a window of the screen's size placed
    // anywhere else has its edges off the screen, and the picture would show them cut.
    w->tabs(1)->setCurrentIndex(0);
    w->move(0, 0);
    for (const auto& [size, name] :
         {std::pair{QSize(1366, 768), "5-wide-window"}, std::pair{QSize(1000, 680), "5-laptop-window"},
          std::pair{QSize(900, 600), "5-small-window"}}) {
        w->resize(size);
        ok &= Save(Shot(w), out + "/" + name + ".png");
    }

    // The chart 进度图表 of a new character after a day and a half idling on 尚武村, one a wave.
    {
        QTemporaryDir chart_dir;
        GameSettings settings;
        settings.data_dir = chart_dir.path().toStdString();
        auto game = MakeGame(std::make_unique<SeededRandom>(7), settings);
        NewGame(*game, 1);
        game->settings.write_files = false;
        ok &= !ClickControl(*game, "Cmd_shangwucun") && !ClickControl(*game, "Cmd_kaishiguaji");
        ItemArt chart_art(chart_dir.path());
        MainWindow grown(*game, chart_art);
        grown.move(10, 10);
        grown.show();
        grown.advanceGame(36LL * 3600 * 1000);
        grown.showProgressChart();
        ok &= Save(Shot(grown.progressChart()), out + "/19-progress-chart.png");
    }
    return ok ? 0 : 1;
}
