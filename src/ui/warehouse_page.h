// The page 仓库: the thirty warehouse slots, ten across and three down, with their counts, and the buttons
// 取出 and 取消 that open beside a right-clicked slot.
#pragma once

#include <QWidget>
#include <array>

#include "core/game_state.h"

class QPushButton;

namespace mochuan {

class ItemArt;
class ItemSlot;

class WarehousePage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumns = 10;

    explicit WarehousePage(ItemArt& art, QWidget* parent = nullptr);

    /// Draws the pictures of the warehouse; the counts and the buttons come from the game's view.
    void refresh(const GameState& s, dirty::Areas areas);

    /// The slot widget of warehouse index i.
    ItemSlot* slot(int i) const { return slots_[static_cast<size_t>(i)]; }
    QPushButton* takeOutButton() const { return take_out_; }
    QPushButton* cancelButton() const { return cancel_; }

  signals:
    /// A mouse button was released over warehouse slot i.
    void slotReleased(int i, Qt::MouseButton button, QPoint global);

  private:
    /// Stands 取出 with 取消 below it beside the global position `pointer`, inside the page.
    void placeButtons(QPoint pointer);

    ItemArt& art_;
    std::array<ItemSlot*, kWarehouseSlots> slots_{};
    QPushButton* take_out_;
    QPushButton* cancel_;
};

}  // namespace mochuan
