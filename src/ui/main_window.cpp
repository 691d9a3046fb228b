#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "backpack_page.h"
#include "battle_frame.h"
#include "boss_key.h"
#include "character_page.h"
#include "core/kinds.h"
#include "core/new_game.h"
#include "engine/game.h"
#include "game_driver.h"
#include "idle/idle_loop.h"
#include "idle_settings_window.h"
#include "inventory/item_card.h"
#include "item_art.h"
#include "item_card_window.h"
#include "item_slot.h"
#include "map_page.h"
#include "message_dialog.h"
#include "persist/one_second_tick.h"
#include "persist/save_file.h"
#include "world/maps.h"

namespace mochuan {
namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// A page in a scroll area: a small window scrolls the page instead of squeezing its controls together.
QScrollArea* Scrolling(QWidget* page) {
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

// Size of the pictures on the cards.
constexpr QSize kCardPicture(48, 48);
// Cards open a little below and to the right of the mouse, clear of the pointer.
constexpr QPoint kCardOffset(18, 18);

}  // namespace

QString MainWindow::Caption() {
    return U("墨川行 正式版1.1.0 老板键:ALT+1");
}

MainWindow::MainWindow(Game& game, ItemArt& art, QWidget* parent)
    : QMainWindow(parent), game_(game), art_(art), driver_(new GameDriver(game, this)) {
    setObjectName("Frm_main");
    setWindowTitle(Caption());
    buildMenu();
    setCentralWidget(buildCentre());

    dialog_ = new MessageDialog(this);
    card_equip_ = new ItemCardWindow(ItemCardWindow::Kind::Equipment, this);
    card_compare_ = new ItemCardWindow(ItemCardWindow::Kind::Comparison, this);
    card_item_ = new ItemCardWindow(ItemCardWindow::Kind::Item, this);
    idle_settings_ = new IdleSettingsWindow(this);

    connect(driver_, &GameDriver::advanced, this, &MainWindow::refresh);
    connect(dialog_, &MessageDialog::okClicked, this, &MainWindow::onDialogOk);
    connect(dialog_, &MessageDialog::cancelClicked, this, &MainWindow::onDialogCancel);
    connect(character_, &CharacterPage::equipmentHovered, this, &MainWindow::onEquipmentHovered);
    connect(character_, &CharacterPage::idleClicked, this, [this] { command([&] { ToggleIdle(game_); }); });
    connect(character_, &CharacterPage::waveSizeChosen, this,
            [this](int k) { command([&] { SetWaveSize(game_, k + 1); }); });
    connect(character_, &CharacterPage::settingsRequested, this, &MainWindow::openIdleSettings);
    connect(idle_settings_, &IdleSettingsWindow::boxToggled, this, [this](int b, bool on) {
        command([&] { SetIdleCheck(game_, kIdleChecks[static_cast<size_t>(b)].id, on); });
    });
    connect(idle_settings_, &IdleSettingsWindow::thresholdEdited, this,
            [this](const QString& t) { command([&] { SetHpThresholdText(game_, t.toStdString()); }); });
    connect(idle_settings_, &IdleSettingsWindow::saveClicked, this,
            [this] { command([&] { ApplyIdleSettings(game_); }); });
    connect(idle_settings_, &IdleSettingsWindow::closed, this,
            [this] { game_.state.guaji_shezhi.visible = false; });
    connect(map_, &MapPage::mapClicked, this, [this](int k) { command([&] { SelectMap(game_, k); }); });
    for (BackpackPage* page : {backpack1_, backpack2_}) {
        connect(page, &BackpackPage::slotReleased, this, &MainWindow::onBackpackReleased);
        connect(page, &BackpackPage::slotHovered, this, [this](int i, QPoint) { onBackpackHovered(i); });
    }
    // One look at every mouse move: moving over the battle frame or a tab page (not a slot) hides the cards.
    qApp->installEventFilter(this);

    // The default size, made smaller on a small screen (the pages scroll then).
    QSize size(1180, 790);
    if (const QScreen* sc = screen()) size = size.boundedTo(sc->availableGeometry().size() - QSize(16, 48));
    resize(size);
    refresh();
}

MainWindow::~MainWindow() {
    if (qApp != nullptr) qApp->removeEventFilter(this);
}

void MainWindow::buildMenu() {
    QMenu* system = menuBar()->addMenu(U("系统"));
    QAction* save = system->addAction(U("存档"), this, &MainWindow::saveByHand);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* load = system->addAction(U("读档"), this, &MainWindow::loadByHand);
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    system->addSeparator();
    QAction* quit = system->addAction(U("退出"), this, &QWidget::close);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    for (QAction* a : {save, load, quit}) a->setShortcutContext(Qt::ApplicationShortcut);
}

QWidget* MainWindow::buildCentre() {
    auto* centre = new QWidget(this);
    centre->setObjectName("centre");
    centre->setStyleSheet(
        "#centre { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #efe4cc, stop:1 #ddc9a0); }"
        "QGroupBox { font-weight: bold; color: #5a3410; border: 1px solid #b89a6a; border-radius: 3px;"
        " margin-top: 12px; padding-top: 4px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "QTabWidget::pane { border: 1px solid #b89a6a; background: #f7efdc; }"
        "QTabBar::tab { background: #d8c49a; color: #3a2410; padding: 4px 12px; border: 1px solid #b89a6a;"
        " border-bottom: none; }"
        "QTabBar::tab:selected { background: #f7efdc; font-weight: bold; }"
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    battle_ = new BattleFrame(art_, centre);
    battle_->setMinimumWidth(340);
    layout->addWidget(battle_, 4);

    auto* middle = new QVBoxLayout;
    tab1_ = new QTabWidget(centre);
    tab1_->setObjectName("SSTab1");
    character_ = new CharacterPage(art_);
    tab1_->addTab(Scrolling(character_), U("人物"));
    for (const char* page : {"技能", "宠物", "成就1", "成就2"}) tab1_->addTab(new QWidget, U(page));
    tab2_ = new QTabWidget(centre);
    tab2_->setObjectName("SSTab2");
    map_ = new MapPage;
    tab2_->addTab(Scrolling(map_), U("地图"));
    for (const char* page : {"仓库", "商店", "制作"}) tab2_->addTab(new QWidget, U(page));
    auto* enhancement = new QWidget;
    auto* enhancement_layout = new QVBoxLayout(enhancement);
    enhancement_help_ = new QLabel(U(kEnhancementHelp), enhancement);
    enhancement_help_->setObjectName("Label1_46");
    enhancement_help_->setWordWrap(true);
    enhancement_help_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    enhancement_layout->addWidget(enhancement_help_);
    tab2_->addTab(enhancement, U("强化"));
    middle->addWidget(tab1_, 3);
    middle->addWidget(tab2_, 2);
    layout->addLayout(middle, 5);

    tab3_ = new QTabWidget(centre);
    tab3_->setObjectName("SSTab3");
    backpack1_ = new BackpackPage(art_, 0);
    backpack2_ = new BackpackPage(art_, BackpackPage::kSlotsPerPage);
    tab3_->addTab(backpack1_, U("背包1"));
    tab3_->addTab(backpack2_, U("背包2"));
    tab3_->addTab(new QWidget, U("生产"));
    layout->addWidget(tab3_, 0);
    return centre;
}

QTabWidget* MainWindow::tabs(int k) const {
    return k == 1 ? tab1_ : k == 2 ? tab2_ : tab3_;
}

template <typename F>
void MainWindow::command(F&& f) {
    f();
    refresh();
    driver_->reschedule();
}

void MainWindow::refresh() {
    GameState& s = game_.state;
    const uint32_t areas = s.dirty_flags;
    s.dirty_flags = 0;
    if (areas == 0) return;
    battle_->refresh(s, areas);
    character_->refresh(s, areas);
    map_->refresh(s, areas);
    backpack1_->refresh(s, areas);
    backpack2_->refresh(s, areas);
    if (areas & dirty::kIdleSettings) idle_settings_->sync(s);
    if (areas & dirty::kPersist && !s.persist_error.empty()) {
        note(QString::fromStdString(s.persist_error));
        s.persist_error.clear();
    }
    if (areas & dirty::kDialog) dialog_->sync(s.dialog);
    // A note written above lands in the log at once.
    if (s.dirty_flags & dirty::kLog) {
        s.dirty_flags &= ~dirty::kLog;
        battle_->refresh(s, dirty::kLog);
    }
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
    BattleLog& log = game_.state.battle_log;
    log.append("【系统】:", logcolour::kBlue, true);
    log.append(text.toStdString(), logcolour::kBlack, false);
    log.end_line();
    game_.state.touch(dirty::kLog);
}

void MainWindow::hideCards() {
    card_equip_->hide();
    card_compare_->hide();
    card_item_->hide();
    hovered_worn_ = -1;
}

void MainWindow::onEquipmentHovered(int slot, QPoint global) {
    ItemRecord& worn = game_.state.zhuangbei[static_cast<size_t>(slot)];
    if (worn.empty()) {
        hideCards();
        return;
    }
    if (hovered_worn_ == slot && card_equip_->isVisible()) return;
    ClampWornStars(worn);
    card_equip_->fill(BuildEquipmentCard(worn, CardPlace::WornSlot, card_equip_->mainCaptions()),
                      art_.item(worn, kCardPicture, devicePixelRatioF()));
    card_item_->hide();
    card_compare_->hide();
    card_equip_->showAt(global + kCardOffset);
    hovered_worn_ = slot;
}

void MainWindow::onBackpackReleased(int i, Qt::MouseButton button, QPoint global) {
    const GameState& s = game_.state;
    const auto idx = static_cast<size_t>(i);
    const bool filled = i <= s.beibao_last && !s.beibao[idx].empty();
    if (button != Qt::LeftButton || !filled) {
        hideCards();
        return;
    }
    const ItemRecord& item = s.beibao[idx];
    const QPixmap picture = art_.item(item, kCardPicture, devicePixelRatioF());
    hovered_worn_ = -1;
    if (!item.is_equipment) {
        card_equip_->hide();
        card_compare_->hide();
        card_item_->fill(BuildItemCard(item), picture);
        card_item_->showAt(global + kCardOffset);
        return;
    }
    card_item_->hide();
    card_compare_->hide();
    card_equip_->fill(BuildEquipmentCard(item, CardPlace::Backpack, card_equip_->mainCaptions()), picture);
    const ItemRecord* worn = nullptr;
    for (size_t w = 0; w < kSavedEquipSlots && worn == nullptr; ++w) {
        if (!s.zhuangbei[w].empty() && s.zhuangbei[w].leixing == item.leixing) worn = &s.zhuangbei[w];
    }
    if (worn == nullptr) {
        card_equip_->showAt(global + kCardOffset);
        return;
    }
    // The worn piece of the same kind sits directly to the left of the backpack piece's card; the pair
    // moves as one to stay on the screen.
    card_compare_->fill(BuildEquipmentCard(*worn, CardPlace::Comparison, card_compare_->mainCaptions()),
                        art_.item(*worn, kCardPicture, devicePixelRatioF()));
    card_equip_->adjustSize();
    card_compare_->adjustSize();
    QRect pair(global + kCardOffset - QPoint(card_compare_->width(), 0),
               QSize(card_compare_->width() + card_equip_->width(),
                     std::max(card_compare_->height(), card_equip_->height())));
    if (const QScreen* screen = QGuiApplication::screenAt(global)) {
        const QRect avail = screen->availableGeometry();
        if (pair.right() > avail.right()) pair.moveRight(avail.right());
        if (pair.left() < avail.left()) pair.moveLeft(avail.left());
        if (pair.bottom() > avail.bottom()) pair.moveBottom(avail.bottom());
        if (pair.top() < avail.top()) pair.moveTop(avail.top());
    }
    card_compare_->showExactly(pair.topLeft());
    card_equip_->showExactly(pair.topLeft() + QPoint(card_compare_->width(), 0));
}

void MainWindow::onBackpackHovered(int i) {
    const GameState& s = game_.state;
    if (i > s.beibao_last || s.beibao[static_cast<size_t>(i)].empty()) hideCards();
}

void MainWindow::onDialogOk() {
    // "解锁" buys a backpack slot once the warehouse and slot purchase exist; until then it only closes.
    command([&] {
        game_.state.dialog.visible = false;
        game_.state.touch(dirty::kDialog);
    });
}

void MainWindow::onDialogCancel() {
    command([&] {
        game_.state.dialog.visible = false;
        game_.state.touch(dirty::kDialog);
    });
}

void MainWindow::openIdleSettings(QPoint global) {
    command([&] { OpenIdleSettings(game_); });
    if (!game_.state.guaji_shezhi.visible) return;
    // Just below the mouse on the button, as the game places it.
    idle_settings_->move(global + QPoint(4, 30));
    idle_settings_->show();
    idle_settings_->raise();
}

void MainWindow::saveByHand() {
    command([&] {
        if (PersistResult r = SaveGame(game_); !r) ShowMessage(game_.state, r.error);
    });
}

void MainWindow::loadByHand() {
    command([&] {
        if (PersistResult r = LoadGame(game_); !r) ShowMessage(game_.state, r.error);
    });
}

void MainWindow::closeEvent(QCloseEvent* e) {
    const bool busy = SaveOrLoadInProgress(game_.state);
    PersistResult r = SaveOnExit(game_);
    if (!r.ok) {
        refresh();
        if (busy) {
            e->ignore();
            return;
        }
        const auto answer = QMessageBox::question(
            this, U("提示"), U("退出前存档失败：") + QString::fromStdString(r.error) + U("\n仍然退出吗？"));
        if (answer != QMessageBox::Yes) {
            e->ignore();
            return;
        }
    }
    driver_->stop();
    hideCards();
    dialog_->hide();
    idle_settings_->hide();
    boss_key_.reset();
    e->accept();
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // A message that came while the boss key hid the window shows now.
    if (game_.state.dialog.visible) dialog_->sync(game_.state.dialog);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove &&
        (card_equip_->isVisible() || card_compare_->isVisible() || card_item_->isVisible())) {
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
