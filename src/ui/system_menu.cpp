#include "system_menu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "chinese_dialogs.h"
#include "control_binding.h"
#include "engine/game.h"
#include "flow/history_flow.h"
#include "persist/save_history.h"
#include "progress_chart_window.h"
#include "qt_text.h"
#include "restore_dialog.h"
#include "screen_place.h"

namespace mochuan {
namespace {

// Gives the memory that a closed window freed back to the system, so the game shrinks again. Called as the
// window's destruction starts (its children and its backing store go after `destroyed`), so it runs from
// the event loop once the window is gone.
void ReturnFreedMemoryOf(QObject* window) {
    QObject::connect(window, &QObject::destroyed, qApp, [] {
        QTimer::singleShot(0, qApp, [] {
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        });
    });
}

}  // namespace

SystemMenu::SystemMenu(QMainWindow* window, Game& game, ControlBinding& binding,
                       std::function<void()> after_command)
    : window_(window), game_(game), after_command_(std::move(after_command)) {
    QMenu* system = window->menuBar()->addMenu(U("系统"));
    QAction* save = system->addAction(U("存档"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* load = system->addAction(U("读档"));
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    system->addSeparator();
    QAction* quit = system->addAction(U("退出"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    for (QAction* a : {save, load, quit}) {
        a->setObjectName(a->text());
        a->setShortcutContext(Qt::ApplicationShortcut);
        binding.bind(a);
    }
    // Only shows what the game recorded: no command of the game's table.
    QAction* chart = new QAction(U("进度图表"), system);
    chart->setObjectName(chart->text());
    system->insertAction(quit, chart);
    QObject::connect(chart, &QAction::triggered, window, [this] { showProgressChart(); });
    // The save history and carrying a save to another computer: the window's own dialogs around the
    // game's flows.
    QAction* restore = new QAction(U("恢复存档…"), system);
    QAction* export_save = new QAction(U("导出存档…"), system);
    QAction* import_save = new QAction(U("导入存档…"), system);
    system->insertActions(quit, {restore, export_save, import_save});
    system->insertSeparator(quit);
    for (QAction* a : {restore, export_save, import_save}) a->setObjectName(a->text());
    QObject::connect(restore, &QAction::triggered, window, [this] { showRestoreDialog(); });
    QObject::connect(export_save, &QAction::triggered, window, [this] {
        QString path = ChooseSaveFile(window_, U("导出存档"), QDir::home().filePath(U("墨川行存档.sv")),
                                      U("存档 (*.sv)"));
        if (path.isEmpty()) return;
        if (!path.endsWith(QStringLiteral(".sv"), Qt::CaseInsensitive)) path += QStringLiteral(".sv");
        exportSaveTo(path);
    });
    QObject::connect(import_save, &QAction::triggered, window, [this] {
        const QString path =
            ChooseOpenFile(window_, U("导入存档"), QDir::homePath(), U("存档 (*.sv);;所有文件 (*)"));
        if (!path.isEmpty()) importSaveFrom(path);
    });
    confirm_ = [window](const QString& question) { return AskPlayer(window, question); };
}

void SystemMenu::showProgressChart() {
    // Made when asked for and gone when closed: the charts weigh more than the rest of the window.
    if (chart_ == nullptr) {
        chart_ = new ProgressChartWindow(window_);
        chart_->setAttribute(Qt::WA_DeleteOnClose);
        ReturnFreedMemoryOf(chart_);
    }
    // Shown first: the charts lay out their axes for the size they have.
    if (!chart_->isVisible()) {
        PlaceOnScreen(chart_, window_->frameGeometry().topLeft() + QPoint(40, 40));
        chart_->show();
    }
    chart_->showLog(game_.state.progress);
    chart_->raise();
}

ProgressChartWindow* SystemMenu::progressChart() const {
    return chart_;
}

void SystemMenu::showRestoreDialog() {
    // Made when asked for and gone when closed, like the chart: its table and its backing store are not
    // kept for the rare next time.
    if (restore_ == nullptr) {
        restore_ = new RestoreDialog(window_);
        QObject::connect(restore_, &RestoreDialog::restoreRequested, window_,
                         [this](const QString& name) { restoreChosen(name); });
        QObject::connect(restore_, &QDialog::finished, window_, [this] {
            restore_->deleteLater();
            restore_ = nullptr;
        });
        ReturnFreedMemoryOf(restore_);
    }
    restore_->fill(ReadHistory(game_));
    // At the size it was made with: the table's columns do not count in the dialog's size hint, so fitting
    // the dialog to it would cut off the last column.
    if (!restore_->isVisible())
        PlaceOnScreen(restore_, window_->frameGeometry().center() - restore_->rect().center());
    restore_->show();
    restore_->raise();
}

void SystemMenu::hideDialogs() {
    if (restore_ != nullptr) restore_->reject();
}

void SystemMenu::restoreChosen(const QString& name) {
    const std::string time = restore_->chosenTime().toStdString();
    if (!confirm_(U(RestoreQuestion(time)))) return;
    if (RestoreByHand(game_, name.toStdString(), time) && restore_ != nullptr) restore_->accept();
    after_command_();
}

void SystemMenu::exportSaveTo(const QString& path) {
    // The flow tells the player how it went, in the dialog or the battle log.
    (void)ExportByHand(game_, path.toStdString());
    after_command_();
}

void SystemMenu::importSaveFrom(const QString& path) {
    // The file is checked before the question: a file that is no save is refused at once and nothing changes.
    const std::filesystem::path source = path.toStdString();
    if (!CheckImportByHand(game_, source)) {
        after_command_();
        return;
    }
    if (!confirm_(U(ImportQuestion(source)))) return;
    // The flow tells the player how it went, in the dialog or the battle log.
    (void)ImportByHand(game_, source);
    after_command_();
}

}  // namespace mochuan
