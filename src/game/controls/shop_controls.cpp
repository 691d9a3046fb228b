// The rows and the view of the page 商店: the three shops' icons, quantity and description boxes.
#include "controls/row_builder.h"
#include "controls/view_out.h"
#include "core/item_catalogue.h"
#include "core/item_picture.h"
#include "engine/game.h"
#include "shops/shops.h"

namespace mochuan {

// Each shop adds two rows, and the row's arg carries the shop's number, so the capture-free
// lambdas serve all shops.
void AddShopRows(std::vector<ControlRow>& t) {
    // One icon row and one quantity box a shop; the row's value is the shop.
    for (int shop = 0; shop < kShopCount; ++shop) {
        const ShopInfo& info = Shops()[static_cast<size_t>(shop)];
        // The icon range differs per shop: 0..info.icons-1.
        t.push_back(Row(info.icon, "a ware of the shop: Click shows its text, RightClick buys the quantity")
                        .Indexed(0, info.icons - 1)
                        .Arg(shop)
                        .On(E::Click,
                            [](Game& g, int b, const ControlInput& in) {
                                // The last flag is false for a left click, which shows the ware's
                                // text, and true for a right click, which buys the quantity in the
                                // shop's box.
                                ShopIconClicked(g.state, static_cast<Shop>(b), in.index, false);
                            })
                        .On(E::RightClick, [](Game& g, int b, const ControlInput& in) {
                            ShopIconClicked(g.state, static_cast<Shop>(b), in.index, true);
                        }));
        t.push_back(Row(info.box, "the quantity a right click on the shop's icons buys")
                        .Arg(shop)
                        .On(E::TextChanged, [](Game& g, int b, const ControlInput& in) {
                            // TextChanged passes the box's new text, which is checked as the
                            // shop's quantity.
                            CheckQuantityText(g.state, static_cast<Shop>(b), in.text);
                        }));
    }
}

void ShopView(const GameState& s, ViewOut& out) {
    for (int shop = 0; shop < kShopCount; ++shop) {
        const auto at = static_cast<size_t>(shop);
        const ShopInfo& info = Shops()[at];
        const std::vector<ItemRecord>& table = s.session.*info.table;
        for (int k = 0; k < info.icons; ++k) {
            std::string picture;
            // An icon past the end of the shop's table gets an empty picture. A ware's picture
            // path is built from a fresh record of its name.
            if (static_cast<size_t>(k) < table.size()) {
                const ItemRecord ware = BuildItemRecord(table[static_cast<size_t>(k)].mingzi);
                picture = ItemPicturePath(ware.is_equipment, ware.leixing, ware.mingzi, ware.dengji);
            }
            out.Add(info.icon, k).picture = std::move(picture);
        }
        out.Caption(info.box, s.screen.shop_quantity[at]);
        // The description box is one indexed control, with one index per shop.
        out.Caption("Txt_shangdianmiaoshu", s.screen.shop_description[at], shop);
    }
}

}  // namespace mochuan
