// The page 制作: the smelting exchange (its result slot, the points and the button 熔炼); potion and
// equipment crafting join it later.
#pragma once

#include <QWidget>
#include <array>

#include "core/game_state.h"

class QPushButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace mochuan {

class ItemArt;
class ItemSlot;

class CraftingPage : public QWidget {
    Q_OBJECT
  public:
    /// `s` is the state whose slots the page shows (its releases name the records of `s`).
    CraftingPage(ItemArt& art, const GameState& s, QWidget* parent = nullptr);

    /// Draws the pictures of the result slots; the texts come from the game's view.
    void refresh(const GameState& s, dirty::Areas areas);

    ItemSlot* potionInput(int j) const { return potion_inputs_[static_cast<size_t>(j)]; }
    ItemSlot* potionResult() const { return potion_result_; }
    ItemSlot* equipInput(int j) const { return equip_inputs_[static_cast<size_t>(j)]; }
    ItemSlot* equipResult() const { return equip_result_; }
    QLineEdit* potionQuantity() const { return quantity_; }
    ItemSlot* smeltResult() const { return smelt_result_; }
    QPushButton* smeltButton() const { return smelt_; }
    QLabel* smeltPoints() const { return points_; }

  signals:
    /// A mouse button was released over a slot of the page that shows what it holds: `item` of the state.
    void slotReleased(const ItemRecord* item, Qt::MouseButton button, QPoint global);

  private:
    /// A slot of the page named `name`, whose release reports `item`.
    ItemSlot* addSlot(QWidget* parent, const QString& name, const QString& placeholder,
                      const ItemRecord* item);
    /// Three input slots named after `name` (with %1 for 0..2) showing `items`, then "=" and `result`.
    QHBoxLayout* inputRow(QWidget* box, std::array<ItemSlot*, 3>& inputs, const char* name,
                          const QString& placeholder, const std::array<ItemRecord, 3>& items,
                          ItemSlot* result);

    ItemArt& art_;
    std::array<ItemSlot*, 3> potion_inputs_{};
    ItemSlot* potion_result_;
    QLineEdit* quantity_;
    std::array<ItemSlot*, 3> equip_inputs_{};
    ItemSlot* equip_result_;
    ItemSlot* smelt_result_;
    QPushButton* smelt_;
    QLabel* points_;
};

}  // namespace mochuan
