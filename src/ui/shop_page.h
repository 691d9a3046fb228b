// The page 商店: the inner tab control SSTab4 with the pages 金币, 声望 and 元宝, each with its wares, its
// quantity box and its description box.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "core/game_state.h"
#include "shops/shops.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace mochuan {

class ItemArt;
class ItemSlot;

class ShopPage : public QWidget {
    Q_OBJECT
  public:
    explicit ShopPage(ItemArt& art, QWidget* parent = nullptr);

    void refresh(const GameState& s, dirty::Areas areas);

    QTabWidget* tabs() const { return tabs_; }
    ItemSlot* icon(Shop shop, int k) const {
        return icons_[static_cast<size_t>(shop)][static_cast<size_t>(k)];
    }
    QLineEdit* quantityBox(Shop shop) const { return boxes_[static_cast<size_t>(shop)]; }
    QLabel* description(Shop shop) const { return descriptions_[static_cast<size_t>(shop)]; }

  private:
    ItemArt& art_;
    QTabWidget* tabs_;
    std::array<std::vector<ItemSlot*>, kShopCount> icons_;
    std::array<QLineEdit*, kShopCount> boxes_{};
    std::array<QLabel*, kShopCount> descriptions_{};
};

}  // namespace mochuan
