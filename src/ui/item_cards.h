// The main window's cards: the equipment card with the worn piece's card beside it, the card of every other
// item, and the skill card. They show what the game holds under the mouse; the window says when.
#pragma once

#include <QPoint>
#include <Qt>

#include "inventory/item_card.h"

class QWidget;

namespace mochuan {

class Game;
class ItemArt;
class ItemCardWindow;
class SkillCardWindow;

class ItemCards {
  public:
    /// The cards are windows owned by `window`, which they show beside.
    ItemCards(const Game& game, ItemArt& art, QWidget* window);

    /// Hides every card.
    void hide();
    /// Whether any card is shown.
    [[nodiscard]] bool anyVisible() const;
    /// Hides the cards once the item they show has left its slot (the slots' areas were repainted).
    void followItems();

    /// The card of the worn piece in `slot`, hovered; hidden for an empty slot.
    void showWorn(int slot, QPoint global);
    /// The card of a released slot: shown for the left button over `item` (null or empty: no item), beside
    /// the worn piece of its kind when it lies in the backpack; hidden otherwise.
    void showReleased(const ItemRecord* item, CardPlace place, Qt::MouseButton button, QPoint global);
    /// The card of skill `i`, hovered.
    void showSkill(int i, QPoint global);

    [[nodiscard]] ItemCardWindow* equipment() const { return equip_; }
    [[nodiscard]] ItemCardWindow* comparison() const { return compare_; }
    [[nodiscard]] ItemCardWindow* item() const { return item_; }
    [[nodiscard]] SkillCardWindow* skill() const { return skill_; }

  private:
    const Game& game_;
    ItemArt& art_;
    QWidget* window_;
    ItemCardWindow* equip_;
    ItemCardWindow* compare_;
    ItemCardWindow* item_;
    SkillCardWindow* skill_;
    int hovered_worn_ = -1;
    // The record the item card shows and the item it held then: the card closes when the item leaves.
    const ItemRecord* source_ = nullptr;
    ItemRecord shows_;
};

}  // namespace mochuan
