// The three shops of the page 商店: gold, reputation and ingots. Their wares, the quantity boxes, the
// description boxes and buying.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/items.h"

namespace mochuan {

/// The shops, in the order of their pages; the value indexes `shop_quantity` and `shop_description`.
enum class Shop : uint8_t { Jinbi, Shengwang, Yuanbao };
inline constexpr int kShopCount = 3;

/// One ware: the item, its price per unit in the shop's currency, and what its shop text says of it
/// between its name and its price.
struct ShopWare {
    ItemId item;
    float shoujia;
    std::string_view about;
};

/// What tells one shop from another.
struct ShopInfo {
    std::string_view icon;  // the icons' control, "Pic_jinbi(k)"
    std::string_view box;   // the quantity box
    std::string_view page;  // its page of SSTab4
    int icons;              // icons on the page; those beyond the wares stay empty
    float Character::*currency;
    std::string_view too_poor;  // the refusal when the currency does not reach
    std::span<const ShopWare> wares;
    std::vector<ItemRecord> Session::*table;  // the shop's table in the state
};

/// The three shops by `Shop`.
const std::array<ShopInfo, kShopCount>& Shops();

/// What the shop `shop` is.
inline const ShopInfo& ShopOf(Shop shop) {
    return Shops()[static_cast<size_t>(shop)];
}

/// The text of a description box before any icon was clicked, and of an icon without a ware.
inline constexpr std::string_view kShopDescriptionStart = "左键点击图标\r\n查看描述\r\n";
inline constexpr std::string_view kShopNoWare = "左键点击图标查看描述";

/// Fills the three shop tables (name, price and shop text of each ware); every start does it.
void BuildShops(GameState& s);

/// A mouse button released over icon `k` of `shop`. Any button but the right one shows the ware's text in
/// the description box. The right one buys the whole units of the quantity box: refused when the currency
/// does not reach ("金币不足！", "声望不足！", "元宝不足！") or the backpack has too few empty slots for
/// stacks of at most 99999 ("背包已满！"); nothing happens for an empty icon or a quantity below 1.
void ShopIconClicked(GameState& s, Shop shop, int k, bool right_button);

/// The quantity box of `shop` changed to `text`: a finite number stays, anything else becomes "0".
void CheckQuantityText(GameState& s, Shop shop, std::string_view text);

}  // namespace mochuan
