// The page 制作: the smelting exchange (its result slot, the points and the button 熔炼); potion and
// equipment crafting join it later.
#pragma once

#include <QWidget>

#include "core/game_state.h"

class QPushButton;
class QLabel;

namespace mochuan {

class ItemArt;
class ItemSlot;

class CraftingPage : public QWidget {
    Q_OBJECT
  public:
    explicit CraftingPage(ItemArt& art, QWidget* parent = nullptr);

    /// Draws the pictures of the result slots; the texts come from the game's view.
    void refresh(const GameState& s, uint32_t areas);

    ItemSlot* smeltResult() const { return smelt_result_; }
    QPushButton* smeltButton() const { return smelt_; }
    QLabel* smeltPoints() const { return points_; }

  signals:
    /// A mouse button was released over the smelting result.
    void smeltResultReleased(Qt::MouseButton button, QPoint global);

  private:
    ItemArt& art_;
    ItemSlot* smelt_result_;
    QPushButton* smelt_;
    QLabel* points_;
};

}  // namespace mochuan
