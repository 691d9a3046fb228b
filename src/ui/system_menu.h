// The menu 系统 of the main window. 存档, 读档 and 退出 are rows of the game's control table; 进度图表 and
// the save history's items 恢复存档…, 导出存档… and 导入存档… open the window's own dialogs around the game's
// flows, which tell the player how it went.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QMainWindow;

namespace mochuan {

class ControlBinding;
class Game;
class ProgressChartWindow;
class RestoreDialog;

class SystemMenu {
  public:
    /// Adds the menu to `window`'s menu bar. `after_command` runs after each flow the menu plays.
    SystemMenu(QMainWindow* window, Game& game, ControlBinding& binding, std::function<void()> after_command);

    /// 进度图表: opens the chart of the character's growth, drawn from the progress log.
    void showProgressChart();
    /// The chart while it is open; null before it opens and once it is closed.
    [[nodiscard]] ProgressChartWindow* progressChart() const;
    /// 恢复存档…: the history's copies in the window "恢复存档", read afresh.
    void showRestoreDialog();
    /// The window 恢复存档 while it is open; null before it opens and once it is closed.
    [[nodiscard]] RestoreDialog* restoreDialog() const { return restore_; }
    /// 导出存档…, once the file is chosen: saves, then copies save.sv to `path`.
    void exportSaveTo(const QString& path);
    /// 导入存档…, once the file is chosen: keeps the current game in the history, then loads `path`.
    void importSaveFrom(const QString& path);
    /// Asks the player before a restore or an import replaces the game; a message box by default.
    void setConfirm(std::function<bool(const QString&)> confirm) { confirm_ = std::move(confirm); }
    /// Closes the window 恢复存档 (the main window closes).
    void hideDialogs();

  private:
    void restoreChosen(const QString& name);

    QMainWindow* window_;
    Game& game_;
    std::function<void()> after_command_;
    QPointer<ProgressChartWindow> chart_;
    RestoreDialog* restore_ = nullptr;
    std::function<bool(const QString&)> confirm_;
};

}  // namespace mochuan
