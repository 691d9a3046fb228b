// The page 强化: the enhancement slot with its stars, the lucky-stone slot with its count, the button
// 装备强化, the result label that blinks after each attempt, and the help text.
#pragma once

#include <QWidget>

#include "core/game_state.h"

class QPushButton;
class QLabel;

namespace mochuan {

class ItemArt;
class ItemSlot;

class EnhancementPage : public QWidget {
    Q_OBJECT
  public:
    /// `s` is the state whose slots the page shows (its releases name the records of `s`).
    EnhancementPage(ItemArt& art, const GameState& s, QWidget* parent = nullptr);

    /// Draws the pictures of the two slots; the texts come from the game's view.
    void refresh(const GameState& s, dirty::Areas areas);

    ItemSlot* pieceSlot() const { return piece_; }
    ItemSlot* luckySlot() const { return lucky_; }
    QPushButton* enhanceButton() const { return enhance_; }
    QLabel* starLabel() const { return stars_; }
    QLabel* resultLabel() const { return result_; }
    QLabel* helpLabel() const { return help_; }

  signals:
    /// A mouse button was released over a slot of the page that shows what it holds: `item` of the state.
    void slotReleased(const ItemRecord* item, Qt::MouseButton button, QPoint global);

  private:
    ItemSlot* addSlot(QWidget* parent, const char* name, const char* placeholder, int side,
                      const ItemRecord* item);

    ItemArt& art_;
    ItemSlot* piece_;
    ItemSlot* lucky_;
    QPushButton* enhance_;
    QLabel* stars_;
    QLabel* result_;
    QLabel* help_;
};

}  // namespace mochuan
