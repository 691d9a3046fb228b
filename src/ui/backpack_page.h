// The pages 背包1 and 背包2: sixty backpack slots each, five across and twelve down, with their counts,
// the lock pictures above `beibao_last`, and the gold and ingot labels.
#pragma once

#include <QWidget>
#include <array>

#include "core/game_state.h"

class QLabel;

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

    void refresh(const GameState& s, uint32_t areas);

    /// The slot widget of backpack index i (on this page).
    ItemSlot* slot(int i) const { return slots_[static_cast<size_t>(i - first_)]; }
    [[nodiscard]] int first() const { return first_; }
    QLabel* goldLabel() const { return gold_; }
    QLabel* ingotLabel() const { return ingot_; }

  signals:
    /// A mouse button was released over backpack slot i.
    void slotReleased(int i, Qt::MouseButton button, QPoint global);
    /// The mouse moved over backpack slot i.
    void slotHovered(int i, QPoint global);

  private:
    ItemArt& art_;
    int first_;
    std::array<ItemSlot*, kSlotsPerPage> slots_{};
    QLabel* gold_;
    QLabel* ingot_;
};

}  // namespace mochuan
