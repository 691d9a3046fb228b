// Frm_main: the one game window. The battle frame, the three tab controls with their pages, the menu 系统,
// the cards and the dialog. It shows GameState and forwards the player's commands; it holds no rule.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "inventory/item_card.h"
#include "item_cards.h"
#include "system_menu.h"

class QTabWidget;
class QLabel;
class QAction;

namespace mochuan {

class Game;
class ItemArt;
class BattleFrame;
class CharacterPage;
class MapPage;
class BackpackPage;
class WarehousePage;
class CraftingPage;
class EnhancementPage;
class ProductionPage;
class ItemMenu;
class SkillPage;
class ShopPage;
class SkillCardWindow;
class MessageDialog;
class ItemCardWindow;
class IdleSettingsWindow;
class ProgressChartWindow;
class TongjiWindow;
class GameDriver;
class BossKey;
class ControlBinding;
class RestoreDialog;
class DesktopNotifier;
class WinChanceCaptions;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    /// The caption: title, version and the boss-key hint.
    static QString Caption();

    MainWindow(Game& game, ItemArt& art, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Repaints the areas that the game marked as changed, and clears the marks.
    void refresh();
    /// Starts following real time (the game's timers run from now on).
    void startClock();
    /// Plays `ms` of game time at once and repaints (tests and benchmarks drive the window with this).
    void advanceGame(int64_t ms);
    /// Registers the boss key ALT+1; says in the log when it only works inside the window.
    void installBossKey();
    /// Writes a system line into the battle log (and onto standard error).
    void note(const QString& text);
    /// Hides the three item cards and the skill card.
    void hideCards();

    Game& game() { return game_; }
    BattleFrame* battleFrame() const { return battle_; }
    CharacterPage* characterPage() const { return character_; }
    MapPage* mapPage() const { return map_; }
    BackpackPage* backpackPage(int k) const { return k == 0 ? backpack1_ : backpack2_; }
    WarehousePage* warehousePage() const { return warehouse_; }
    CraftingPage* craftingPage() const { return crafting_; }
    EnhancementPage* enhancementPage() const { return enhancement_; }
    ProductionPage* productionPage() const { return production_; }
    ItemMenu* itemMenu() const { return item_menu_; }
    SkillPage* skillPage() const { return skills_; }
    ShopPage* shopPage() const { return shops_; }
    SkillCardWindow* skillCard() const { return cards_->skill(); }
    MessageDialog* dialog() const { return dialog_; }
    ItemCardWindow* equipmentCard() const { return cards_->equipment(); }
    ItemCardWindow* comparisonCard() const { return cards_->comparison(); }
    ItemCardWindow* itemCard() const { return cards_->item(); }
    IdleSettingsWindow* idleSettings() const { return idle_settings_; }
    /// The designers' window 统计; null until it is first opened.
    TongjiWindow* statisticsWindow() const { return statistics_; }
    /// Opens the designers' window 统计 beside this one, without blocking it.
    void showTongji();
    /// The chart while it is open; null before it opens and once it is closed.
    ProgressChartWindow* progressChart() const { return menu_->progressChart(); }
    /// The menu 系统 > 进度图表: opens the chart of the character's growth, drawn from the progress log.
    void showProgressChart() { menu_->showProgressChart(); }
    QTabWidget* tabs(int k) const;
    BossKey* bossKey() const { return boss_key_.get(); }
    GameDriver* driver() const { return driver_; }
    ControlBinding* binding() const { return binding_; }

    /// 恢复存档…: the history's copies in the window "恢复存档", read afresh.
    void showRestoreDialog() { menu_->showRestoreDialog(); }
    RestoreDialog* restoreDialog() const { return menu_->restoreDialog(); }
    /// 导出存档…, once the file is chosen: saves, then copies save.sv to `path`.
    void exportSaveTo(const QString& path) { menu_->exportSaveTo(path); }
    /// 导入存档…, once the file is chosen: keeps the current game in the history, then loads `path`.
    void importSaveFrom(const QString& path) { menu_->importSaveFrom(path); }
    /// Asks the player before a restore or an import replaces the game; a message box by default.
    void setConfirm(std::function<bool(const QString&)> confirm) { menu_->setConfirm(std::move(confirm)); }
    /// Where the game's notices go on the desktop (tests pass their own).
    void setNotifier(std::unique_ptr<DesktopNotifier> notifier);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Places the window 统计 beside this one.
    void placeTongji();
    QWidget* buildCentre();
    /// After a player command: repaints, lets the driver see any timer it started or stopped, and closes
    /// when 退出 asked for it.
    void afterCommand();
    /// A released backpack slot: the item menu beside the pointer, and the slot's card.
    void onBackpackReleased(int i, Qt::MouseButton button, QPoint global);
    /// Shows the notices the game queued on the desktop, unless the boss key hides the window.
    void showNotices();

    Game& game_;
    ItemArt& art_;
    GameDriver* driver_;
    ControlBinding* binding_ = nullptr;
    BattleFrame* battle_ = nullptr;
    CharacterPage* character_ = nullptr;
    MapPage* map_ = nullptr;
    BackpackPage* backpack1_ = nullptr;
    BackpackPage* backpack2_ = nullptr;
    WarehousePage* warehouse_ = nullptr;
    CraftingPage* crafting_ = nullptr;
    EnhancementPage* enhancement_ = nullptr;
    ProductionPage* production_ = nullptr;
    ItemMenu* item_menu_ = nullptr;
    SkillPage* skills_ = nullptr;
    ShopPage* shops_ = nullptr;
    QTabWidget* tab1_ = nullptr;
    QTabWidget* tab2_ = nullptr;
    QTabWidget* tab3_ = nullptr;
    MessageDialog* dialog_ = nullptr;
    std::unique_ptr<SystemMenu> menu_;
    std::unique_ptr<ItemCards> cards_;
    IdleSettingsWindow* idle_settings_ = nullptr;
    TongjiWindow* statistics_ = nullptr;
    std::unique_ptr<BossKey> boss_key_;
    std::unique_ptr<DesktopNotifier> notifier_;
    WinChanceCaptions* win_chances_ = nullptr;
};

}  // namespace mochuan
