// The pages 背包1 and 背包2: sixty backpack slots each, five across and twelve down, with their counts,
// the lock pictures above `beibao_last`, and the gold and ingot labels; 背包1 also has the sort button
// 整理. The potion cooldown line shows under the slot drunk from, on the page that holds it.
#pragma once

#include <QFrame>
#include <QWidget>
#include <array>

#include "core/game_state.h"

class QLabel;
class QPushButton;

namespace mochuan {

class ItemArt;
class ItemSlot;

class BackpackPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSlotsPerPage = 60;
    static constexpr int kColumns = 5;

    /// `first` is the first backpack index of the page (0 or 60).
    BackpackPage(ItemArt& art, int first, QWidget* parent = nullptr);

    void refresh(const GameState& s, dirty::Areas areas);
    /// Shows the potion cooldown line `Line_chiyao`, `part` (0..1) of a slot long, under the slot drunk from
    /// when it is on this page; hides it otherwise.
    void showCooldownLine(bool shown, double part);

    /// The slot widget of backpack index i (on this page).
    ItemSlot* slot(int i) const { return slots_[static_cast<size_t>(i - first_)]; }
    [[nodiscard]] int first() const { return first_; }
    QLabel* goldLabel() const { return gold_; }
    QLabel* ingotLabel() const { return ingot_; }
    /// 整理 (on 背包1 only; null on 背包2).
    QPushButton* sortButton() const { return sort_; }
    QWidget* cooldownLine() const { return cooldown_; }
    /// The part of the page where the slots stand.
    [[nodiscard]] QRect slotArea() const;

  signals:
    /// A mouse button was released over backpack slot i.
    void slotReleased(int i, Qt::MouseButton button, QPoint global);
    /// The mouse moved over backpack slot i.
    void slotHovered(int i, QPoint global);
    /// Backpack slot i was double-clicked.
    void slotDoubleClicked(int i);

  private:
    ItemArt& art_;
    int first_;
    std::array<ItemSlot*, kSlotsPerPage> slots_{};
    QLabel* gold_;
    QLabel* ingot_;
    QPushButton* sort_ = nullptr;
    QFrame* cooldown_;
    QWidget* grid_;
    int cooldown_slot_ = 0;  // the slot drunk from, as the game last said
};

}  // namespace mochuan
