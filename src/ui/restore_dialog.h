// The window "恢复存档": the copies of the save history with their time, level, gold and furthest map, read
// from the files themselves. Choosing one asks the main window to restore it.
#pragma once

#include <QDialog>
#include <vector>

#include "flow/history_flow.h"

class QTableWidget;
class QPushButton;
class QLabel;

namespace mochuan {

class RestoreDialog : public QDialog {
    Q_OBJECT
  public:
    explicit RestoreDialog(QWidget* parent);

    /// Lists `entries` (newest first); a copy that cannot be read shows why and cannot be chosen.
    void fill(const std::vector<HistoryEntry>& entries);

    QTableWidget* table() const { return table_; }
    QPushButton* restoreButton() const { return restore_; }
    /// The name of the chosen copy; empty when none or an unreadable one is chosen.
    [[nodiscard]] QString chosenName() const;
    /// The time of the chosen copy as the list shows it.
    [[nodiscard]] QString chosenTime() const;

  signals:
    /// 恢复 was pressed on a readable copy.
    void restoreRequested(const QString& name);

  private:
    void updateButton();

    QTableWidget* table_;
    QLabel* empty_;
    QPushButton* restore_;
};

}  // namespace mochuan
