#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "achievement_page.h"
#include "backpack_page.h"
#include "battle_frame.h"
#include "boss_key.h"
#include "character_page.h"
#include "chinese_dialogs.h"
#include "control_binding.h"
#include "core/kinds.h"
#include "crafting_page.h"
#include "desktop_notifier.h"
#include "engine/game.h"
#include "enhancement_page.h"
#include "flow/lifecycle.h"
#include "game_driver.h"
#include "game_style.h"
#include "hp_bar.h"
#include "idle/idle_loop.h"
#include "idle_settings_window.h"
#include "inventory/item_card.h"
#include "item_art.h"
#include "item_cards.h"
#include "item_menu.h"
#include "item_slot.h"
#include "map_page.h"
#include "message_dialog.h"
#include "notices/notices.h"
#include "persist/one_second_tick.h"
#include "persist/save_file.h"
#include "production_page.h"
#include "progress_chart_window.h"
#include "qt_text.h"
#include "screen_place.h"
#include "shop_page.h"
#include "skill_page.h"
#include "skills/skills.h"
#include "system_menu.h"
#include "tongji_window.h"
#include "warehouse_page.h"
#include "win_chance_captions.h"
#include "world/maps.h"
#include "world/tongji.h"

namespace mochuan {
namespace {

// The window's contents in a scroll area: a window smaller than they need scrolls as a whole instead of
// squeezing or cutting a page.
QScrollArea* Scrolling(QWidget* contents) {
    auto* area = new QScrollArea;
    area->setWidget(contents);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

// Holds a page (or the battle frame) in its place: it lays the page over its whole rect and reports the
// page's sizes, but passes a change of the page's layout on to the window only when those sizes change. A
// label's new text, every second in a fight, so relays out its own page, not the whole window with the
// wrapped texts of every other page.
class Held : public QWidget {
  public:
    explicit Held(QWidget* page) : page_(page) {
        page->setParent(this);
        remember();
    }
    QSize sizeHint() const override { return hint_; }
    QSize minimumSizeHint() const override { return minimum_; }

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest && remember()) updateGeometry();
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent*) override {
        page_->setGeometry(rect());
        if (remember()) updateGeometry();
    }

  private:
    // Takes the page's sizes, its wrapped texts at the width it has; says whether they changed.
    bool remember() {
        QSize minimum = page_->minimumSizeHint();
        if (page_->hasHeightForWidth() && width() > 0)
            minimum.setHeight(std::max(minimum.height(), page_->heightForWidth(width())));
        const QSize hint = page_->sizeHint().expandedTo(minimum);
        const bool changed = hint != hint_ || minimum != minimum_;
        hint_ = hint;
        minimum_ = minimum;
        return changed;
    }

    QWidget* page_;
    QSize hint_;
    QSize minimum_;
};

// The window's ground: warm paper, darker towards the bottom.
class Paper : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient ground(0, 0, 0, height());
        ground.setColorAt(0, QColor(0xef, 0xe4, 0xcc));
        ground.setColorAt(1, QColor(0xdd, 0xc9, 0xa0));
        p.fillRect(rect(), ground);
    }
};

}  // namespace

QString MainWindow::Caption() {
    return U("墨川行 正式版1.1.0 老板键:ALT+1");
}

MainWindow::MainWindow(Game& game, ItemArt& art, QWidget* parent)
    : QMainWindow(parent), game_(game), art_(art), driver_(new GameDriver(game, this)) {
    setObjectName("Frm_main");
    setWindowTitle(Caption());
    binding_ = new ControlBinding(
        game_, [this] { afterCommand(); }, this);
    menu_ = std::make_unique<SystemMenu>(this, game_, *binding_, [this] { afterCommand(); });
    setCentralWidget(Scrolling(buildCentre()));

    win_chances_ = new WinChanceCaptions(game_, map_->dungeonChance(), map_->bossChance(), this);
    dialog_ = new MessageDialog(this);
    cards_ = std::make_unique<ItemCards>(game_, art_, this);
    idle_settings_ = new IdleSettingsWindow(this);

    // Every control is wired to its row of the game's table by its name; the bars also carry their texts.
    binding_->bind(centralWidget(), {ControlWindow::Main, ControlWindow::ItemMenu, ControlWindow::TakeOut});
    binding_->bind(dialog_, {ControlWindow::Dialog});
    binding_->bind(idle_settings_, {ControlWindow::IdleSettings});
    binding_->alsoShow("lab_shengming", character_->bar("shengming"));
    binding_->alsoShow("lab_jingyan", character_->bar("jingyan"));
    binding_->alsoShow("Lab_tili", character_->bar("tili"));
    binding_->alsoShow("lab_shengming", battle_->characterBar());
    for (const char* figure :
         {"lab_shengming", "lab_jingyan",   "Lab_tili",    "lab_shengwang", "Lab_jinbi",  "Lab_yuanbao",
          "Lab_zhaojia",   "Lab_neili",     "Lab_tizhi",   "Lab_minjie",    "Lab_pugong", "Lab_waigong",
          "Lab_neigong",   "Lab_mingzhong", "Lab_baoji",   "Lab_baoshang",  "Lab_pufang", "Lab_waifang",
          "Lab_neifang",   "Lab_shanbi",    "Lab_kangbao", "Lab_jianshang"})
        binding_->showZeroFor(U(figure));
    binding_->keepFieldsWhole("Lab_jindu");
    for (int i = 0; i < kBackpackSlots; ++i)
        binding_->alsoShow(U(ControlName("Lab_beibao", i)),
                           backpackPage(i / BackpackPage::kSlotsPerPage)->slot(i));
    for (int i = 0; i < kWarehouseSlots; ++i)
        binding_->alsoShow(U(ControlName("Lab_cangku", i)), warehouse_->slot(i));
    // The crafting slots carry their counts.
    for (int j = 0; j < 3; ++j) {
        binding_->alsoShow(U(ControlName("Lab_zhiyao", j)), crafting_->potionInput(j));
        binding_->alsoShow(U(ControlName("Lab_zhizhuang", j)), crafting_->equipInput(j));
    }
    binding_->alsoShow("Lab_chengyao", crafting_->potionResult());
    binding_->alsoShow("Lab_xingyunshi", enhancement_->luckySlot());
    // The plots' pictures are the game's paths; the page draws them.
    for (int k = 0; k < kProducerCount; ++k) {
        for (int i = 0; i < kPlotCount; ++i) {
            const auto p = static_cast<Producer>(k);
            binding_->onValue(ProductionPage::pictureControl(p, i), [this, p, i](const ControlValue& v) {
                production_->showPicture(p, i, v.picture.value_or(""));
            });
        }
    }
    binding_->onValue("Line_chiyao", [this](const ControlValue& v) {
        const double part = v.full > 0 ? static_cast<double>(v.width.value_or(0)) / v.full : 0.0;
        for (BackpackPage* page : {backpack1_, backpack2_})
            page->showCooldownLine(v.visible.value_or(false), part);
    });
    binding_->onValue("Dialog",
                      [this](const ControlValue& v) { dialog_->setShown(v.visible.value_or(false)); });
    binding_->onValue("Frm_tongji", [this](const ControlValue& v) {
        if (!v.visible.value_or(false)) {
            if (statistics_ != nullptr) statistics_->hide();
            return;
        }
        // The designers' window is made when first opened; its texts follow in this same showing.
        if (statistics_ == nullptr) {
            statistics_ = new TongjiWindow(this);
            binding_->bind(statistics_, {ControlWindow::Tongji});
        }
        if (!statistics_->isVisible()) {
            placeTongji();
            statistics_->show();
            statistics_->raise();
        }
    });
    binding_->onValue("Frm_guajishezhi", [this](const ControlValue& v) {
        if (!v.visible.value_or(false)) {
            idle_settings_->hide();
        } else if (!idle_settings_->isVisible()) {
            // Just below the mouse on the button, as the game places it, yet whole on the screen.
            PlaceOnScreen(idle_settings_, binding_->lastPointer() + QPoint(4, 30));
            idle_settings_->show();
            idle_settings_->raise();
        }
    });

    // The cards are the window's own: they show what the game holds under the mouse.
    connect(driver_, &GameDriver::advanced, this, &MainWindow::refresh);
    connect(character_, &CharacterPage::equipmentHovered, this,
            [this](int slot, QPoint g) { cards_->showWorn(slot, g); });
    for (BackpackPage* page : {backpack1_, backpack2_}) {
        connect(page, &BackpackPage::slotReleased, this, &MainWindow::onBackpackReleased);
        connect(page, &BackpackPage::slotHovered, this, [this](int i, QPoint) {
            const GameState& s = game_.state;
            if (i > s.inventory.beibao_last || s.inventory.beibao[static_cast<size_t>(i)].empty())
                hideCards();
        });
        // A double click changes what lies under the card it opened.
        connect(page, &BackpackPage::slotDoubleClicked, this, &MainWindow::hideCards);
    }
    connect(warehouse_, &WarehousePage::slotReleased, this, [this](int i, Qt::MouseButton b, QPoint g) {
        cards_->showReleased(&game_.state.inventory.cangku[static_cast<size_t>(i)], CardPlace::Warehouse, b,
                             g);
    });
    // A left click on a working slot shows what it holds; the right click is the game's.
    const auto working_slot = [this](const ItemRecord* item, Qt::MouseButton b, QPoint g) {
        cards_->showReleased(item, CardPlace::Warehouse, b, g);
    };
    connect(crafting_, &CraftingPage::slotReleased, this, working_slot);
    connect(enhancement_, &EnhancementPage::slotReleased, this, working_slot);
    // After the game has seen the hover (the effect texts are rebuilt then); a click on a skill hides the
    // cards.
    for (int i = 0; i < kSkillCount; ++i) {
        connect(skills_->skillSlot(i), &ItemSlot::hovered, this,
                [this, i](QPoint g) { cards_->showSkill(i, g); });
        connect(skills_->skillSlot(i), &ItemSlot::released, this, [this] { hideCards(); });
    }
    // One look at every mouse move: moving over the battle frame or a tab page (not a slot) hides the cards.
    qApp->installEventFilter(this);

    // The default size, made smaller on a small screen (the window scrolls then).
    QSize size(1180, 790);
    if (const QScreen* sc = screen()) size = size.boundedTo(sc->availableGeometry().size() - QSize(16, 48));
    resize(size);
    refresh();
}

MainWindow::~MainWindow() {
    if (qApp != nullptr) qApp->removeEventFilter(this);
}

void MainWindow::setNotifier(std::unique_ptr<DesktopNotifier> notifier) {
    notifier_ = std::move(notifier);
}

void MainWindow::showNotices() {
    const std::vector<std::string> notices = TakePendingNotices(game_.state);
    // Hidden by the boss key: a notification would betray the game. The battle log keeps the notice.
    if (notices.empty() || !isVisible()) return;
    if (!notifier_) notifier_ = DesktopNotifier::ForThisDesktop();
    for (const std::string& text : notices) notifier_->notify(U("墨川行"), U(text));
}

QWidget* MainWindow::buildCentre() {
    auto* centre = new Paper(this);
    centre->setObjectName("centre");
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    battle_ = new BattleFrame(art_, centre);
    layout->addWidget(new Held(battle_), 4);

    auto* middle = new QVBoxLayout;
    tab1_ = new QTabWidget(centre);
    tab1_->setObjectName("SSTab1");
    character_ = new CharacterPage(art_);
    tab1_->addTab(new Held(character_), U("人物"));
    skills_ = new SkillPage(art_);
    tab1_->addTab(new Held(skills_), U("技能"));
    tab1_->addTab(new QWidget, U("宠物"));
    tab1_->addTab(new Held(new AchievementPage), U("成就1"));
    tab1_->addTab(new QWidget, U("成就2"));
    tab2_ = new QTabWidget(centre);
    tab2_->setObjectName("SSTab2");
    map_ = new MapPage;
    tab2_->addTab(new Held(map_), U("地图"));
    warehouse_ = new WarehousePage(art_);
    tab2_->addTab(new Held(warehouse_), U("仓库"));
    shops_ = new ShopPage(art_);
    tab2_->addTab(new Held(shops_), U("商店"));
    crafting_ = new CraftingPage(art_, game_.state);
    tab2_->addTab(new Held(crafting_), U("制作"));
    enhancement_ = new EnhancementPage(art_, game_.state);
    tab2_->addTab(new Held(enhancement_), U("强化"));
    middle->addWidget(tab1_, 3);
    middle->addWidget(tab2_, 2);
    layout->addLayout(middle, 5);

    tab3_ = new QTabWidget(centre);
    tab3_->setObjectName("SSTab3");
    backpack1_ = new BackpackPage(art_, 0);
    backpack2_ = new BackpackPage(art_, BackpackPage::kSlotsPerPage);
    tab3_->addTab(new Held(backpack1_), U("背包1"));
    tab3_->addTab(new Held(backpack2_), U("背包2"));
    production_ = new ProductionPage(art_);
    tab3_->addTab(new Held(production_), U("生产"));
    item_menu_ = new ItemMenu(backpack1_);
    layout->addWidget(tab3_, 0);
    UseGameStyle(centre, GameStyle::kPaper);
    return centre;
}

QTabWidget* MainWindow::tabs(int k) const {
    return k == 1 ? tab1_ : k == 2 ? tab2_ : tab3_;
}

void MainWindow::afterCommand() {
    refresh();
    driver_->reschedule();
    // 退出 asks the window to close; the close check saves.
    if (game_.state.session.exit_requested) close();
}

void MainWindow::refresh() {
    const dirty::Areas areas = TakeDirtyAreas(game_.state);
    if (!game_.state.session.pending_notices.empty()) showNotices();
    if (areas == 0) return;
    const GameState& s = game_.state;
    battle_->refresh(s, areas);
    character_->refresh(s, areas);
    backpack1_->refresh(s, areas);
    backpack2_->refresh(s, areas);
    warehouse_->refresh(s, areas);
    crafting_->refresh(s, areas);
    enhancement_->refresh(s, areas);
    skills_->refresh(s, areas);
    shops_->refresh(s, areas);
    if (ProgressChartWindow* chart = menu_->progressChart();
        (areas & dirty::kStats) && chart != nullptr && chart->isVisible())
        chart->showLog(s.progress);
    constexpr dirty::Areas kItemAreas =
        dirty::kBackpack | dirty::kWarehouse | dirty::kEquipment | dirty::kWorkbench;
    if (areas & kItemAreas) cards_->followItems();
    binding_->show(s, areas);
    win_chances_->follow(areas);
    if (dialog_->isVisible()) dialog_->fitText();
}

void MainWindow::startClock() {
    driver_->start();
}

void MainWindow::advanceGame(int64_t ms) {
    game_.advance(ms);
    refresh();
}

void MainWindow::installBossKey() {
    boss_key_ = BossKey::Install(this, [this] { ToggleMainWindow(this); });
    if (!boss_key_->isGlobal()) note(U("老板键ALT+1只在游戏窗口内有效：") + boss_key_->note());
}

void MainWindow::note(const QString& text) {
    qInfo().noquote() << text;
    NoteToPlayer(game_.state, text.toStdString());
    refresh();
}

void MainWindow::hideCards() {
    cards_->hide();
}

void MainWindow::onBackpackReleased(int i, Qt::MouseButton button, QPoint global) {
    const GameState& s = game_.state;
    // The game decides whether the menu opens; the window keeps it beside the pointer on the slot's page.
    if (button == Qt::RightButton) {
        BackpackPage* page = backpackPage(i / BackpackPage::kSlotsPerPage);
        item_menu_->placeBeside(page, page->slotArea(), global);
    }
    cards_->showReleased(i <= s.inventory.beibao_last ? &s.inventory.beibao[static_cast<size_t>(i)] : nullptr,
                         CardPlace::Backpack, button, global);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    const bool busy = SaveOrLoadInProgress(game_.state.session);
    const PersistResult r = CloseGame(game_);
    if (!r.ok) {
        refresh();
        if (busy) {
            e->ignore();
            return;
        }
        if (!AskPlayer(this, U("退出前存档失败：") + QString::fromStdString(r.error) + U("\n仍然退出吗？"),
                       U("仍然退出"), U("返回游戏"))) {
            e->ignore();
            return;
        }
    }
    driver_->stop();
    hideCards();
    dialog_->hide();
    idle_settings_->hide();
    if (statistics_ != nullptr) statistics_->hide();
    menu_->hideDialogs();
    boss_key_.reset();
    e->accept();
}

void MainWindow::showTongji() {
    OpenTongji(game_.state);
    refresh();
}

void MainWindow::placeTongji() {
    // Beside the main window where the screen has room, else over its right edge.
    statistics_->adjustSize();
    PlaceOnScreen(statistics_, frameGeometry().topRight() + QPoint(8, 0));
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // A message that came while the boss key hid the window shows now.
    if (game_.state.screen.dialog.visible) dialog_->setShown(true);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // While a message is open, Enter answers it as its first button does and Escape closes it, wherever the
    // focus is in the game's windows.
    if (event->type() == QEvent::KeyPress && dialog_->isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* w = qobject_cast<QWidget*>(watched);
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if ((enter || key == Qt::Key_Escape) && w != nullptr &&
            (w->window() == this || w->window() == dialog_)) {
            (enter ? dialog_->okButton() : dialog_->cancelButton())->click();
            return true;
        }
    }
    // The item menu closes as a popup does: on Escape, or a press anywhere else in the game's windows (a
    // slot's own release already answers the menu).
    if (item_menu_->isVisible()) {
        auto* w = qobject_cast<QWidget*>(watched);
        const bool escape =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        const bool answered_by_slot =
            qobject_cast<ItemSlot*>(w) != nullptr &&
            (backpack1_->isAncestorOf(w) || backpack2_->isAncestorOf(w) || warehouse_->isAncestorOf(w));
        const bool press_elsewhere = event->type() == QEvent::MouseButtonPress && w != nullptr &&
                                     w != item_menu_ && !item_menu_->isAncestorOf(w) && !answered_by_slot;
        if ((escape || press_elsewhere) && w != nullptr && w->window() == this) {
            item_menu_->button("Cmd_quxiao")->click();
            if (escape) return true;
        }
    }
    // The cards belong to the mouse over the window: leaving the window closes them.
    if (event->type() == QEvent::Leave && watched == this) hideCards();
    if (event->type() == QEvent::MouseMove && cards_->anyVisible()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w != nullptr && qobject_cast<ItemSlot*>(w) == nullptr && w->window() == this &&
            (battle_->isAncestorOf(w) || w == battle_ || tab1_->isAncestorOf(w) || tab2_->isAncestorOf(w) ||
             tab3_->isAncestorOf(w) || w == tab1_ || w == tab2_ || w == tab3_)) {
            hideCards();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace mochuan
