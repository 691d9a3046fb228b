/*
 * Lists the copies of the save history in a table and lets the player pick one to restore. fill
 * writes one row per entry and stores the copy's name and its readable flag on the time cell;
 * chosenName reads them back from the selected row. The 恢复 button is enabled only while chosenName
 * is non-empty. Pressing it, or double-clicking a row, emits restoreRequested with that name; the
 * dialog restores nothing itself.
 */
#include "restore_dialog.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "qt_text.h"

namespace mochuan {
namespace {

enum HistoryColumn { kTime, kLevel, kGold, kMap, kHistoryColumns };

// The player's own time of day: the names keep UTC only so that they sort.
QString LocalTime(int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Selectable and enabled but not editable, so the listed values cannot be changed in the
    // table.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

RestoreDialog::RestoreDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("Frm_huifu");
    setWindowTitle(U("恢复存档"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(U("选择一个存档恢复。恢复前，当前的游戏先存入存档历史。"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    // Starts with no rows; fill sets the row count.
    table_ = new QTableWidget(0, kHistoryColumns, this);
    table_->setObjectName("Lst_lishi");
    table_->setHorizontalHeaderLabels({U("时间"), U("等级"), U("金币"), U("最远地图")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
    empty_ = new QLabel(U("存档历史还是空的：游戏每10分钟存入一份。"));
    layout->addWidget(empty_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    restore_ = new QPushButton(U("恢复"));
    restore_->setObjectName("Cmd_huifu");
    auto* cancel = new QPushButton(U("取消"));
    cancel->setObjectName("Cmd_quxiao_huifu");
    buttons->addWidget(restore_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &RestoreDialog::updateButton);
    // A double-click goes through the button, so it passes the same name check as pressing the
    // button.
    connect(table_, &QTableWidget::cellDoubleClicked, restore_, &QPushButton::click);
    connect(restore_, &QPushButton::clicked, this, [this] {
        if (const QString name = chosenName(); !name.isEmpty()) emit restoreRequested(name);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 420);
}

void RestoreDialog::fill(const std::vector<HistoryEntry>& entries) {
    // clearContents drops the old items but keeps the header labels.
    table_->clearContents();
    table_->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
        const HistoryEntry& e = entries[static_cast<size_t>(row)];
        QTableWidgetItem* time = Cell(LocalTime(e.time));
        // The time cell carries the row's data: the copy's name under UserRole and its readable
        // flag under UserRole + 1.
        time->setData(Qt::UserRole, U(e.name));
        time->setData(Qt::UserRole + 1, e.ok);
        table_->setItem(row, kTime, time);
        if (e.ok) {
            table_->setItem(row, kLevel, Cell(QString::number(std::floor(static_cast<double>(e.dengji)))));
            // Gold uses fixed notation with no decimals, so large sums are not shown in the
            // exponent form that the default format gives.
            table_->setItem(row, kGold,
                            Cell(QString::number(std::floor(static_cast<double>(e.jinbi)), 'f', 0)));
            table_->setItem(row, kMap, Cell(U(e.map)));
        } else {
            // Unreadable rows get empty level and gold cells and show the error in the map column.
            table_->setItem(row, kLevel, Cell(QString()));
            table_->setItem(row, kGold, Cell(QString()));
            table_->setItem(row, kMap, Cell(U("无法读取：") + U(e.error)));
        }
    }
    empty_->setVisible(entries.empty());
    // Selecting the first row, the newest, fires the selection signal. The direct updateButton
    // call also covers an empty list.
    if (!entries.empty()) table_->selectRow(0);
    updateButton();
}

QString RestoreDialog::chosenName() const {
    const QList<QTableWidgetItem*> chosen = table_->selectedItems();
    if (chosen.isEmpty()) return {};
    // Any selected cell leads to its row's time cell, because the data is stored only there.
    const QTableWidgetItem* time = table_->item(chosen.front()->row(), kTime);
    // A missing time cell or an unreadable copy counts as no choice.
    if (time == nullptr || !time->data(Qt::UserRole + 1).toBool()) return {};
    return time->data(Qt::UserRole).toString();
}

QString RestoreDialog::chosenTime() const {
    const QList<QTableWidgetItem*> chosen = table_->selectedItems();
    if (chosen.isEmpty()) return {};
    const QTableWidgetItem* time = table_->item(chosen.front()->row(), kTime);
    return time != nullptr ? time->text() : QString();
}

void RestoreDialog::updateButton() {
    restore_->setEnabled(!chosenName().isEmpty());
}

}  // namespace mochuan
