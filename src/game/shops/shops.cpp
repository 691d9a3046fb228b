/*
 * Runs the three shops: gold, reputation and yuanbao. Each `ShopInfo` ties together a currency
 * member of the character, a list of wares and a member of the session that holds the shop's rows.
 * `BuildShops` fills those session rows, and the click handler reads them, so shops stay empty
 * until it has run. A left click shows a ware's text. A right click buys the quantity typed in the
 * shop's box, but only after the currency and the backpack's empty slots have both been checked,
 * and only then spends.
 */
#include "shops/shops.h"

#include <algorithm>
#include <cmath>

#include "core/dialog.h"
#include "core/item_catalogue.h"
#include "core/items.h"
#include "core/number_text.h"
#include "inventory/backpack.h"

namespace mochuan {

namespace {

using enum ItemId;
// Shared by the reputation and yuanbao shops, which sell the same first three wares.
constexpr std::string_view kStaminaText = "，使用后增加人物4点体力。";
constexpr std::string_view kMiddleStoneText = "，用于装备3-5星强化。";
constexpr std::string_view kHighStoneText = "，用于装备6-8星强化。";

// clang-format off
constexpr ShopWare kJinbiWares[] = {
    {DijiShengmingYaoji, 50, "，使用后增加人物10%的生命。"},
    {ZhongjiShengmingYaoji, 120, "，使用后增加人物20%的生命。"},
    {GaojiShengmingYaoji, 250, "，使用后增加人物30%的生命。"},
    {DijiGongjiYaoji, 50, ",使用后增加人物10%的攻击伤害。"},
    {ZhongjiGongjiYaoji, 120, ",使用后增加人物20%的攻击伤害。"},
    {GaojiGongjiYaoji, 250, "，使用后增加人物30%的攻击伤害。"},
    {DijiFangyuYaoji, 50, "，使用后减少人物10%受到的伤害。"},
    {ZhongjiFangyuYaoji, 120, "，使用后减少人物20%受到的伤害。"},
    {GaojiFangyuYaoji, 250, "，使用后减少人物30%受到的伤害。"},
    {DijiJingyanYaoji, 800, "，胜利后增加人物10%的经验。"},
    {ZhongjiJingyanYaoji, 2000, "，胜利后增加人物20%的经验。"},
    {GaojiJingyanYaoji, 4000, "，胜利后增加人物30%的经验。"},
};

constexpr ShopWare kShengwangWares[] = {
    {TiliYaoji, 4, kStaminaText},
    {ZhongjiQianghuashi, 100, kMiddleStoneText},
    {GaojiQianghuashi, 200, kHighStoneText},
};

constexpr ShopWare kYuanbaoWares[] = {
    {TiliYaoji, 4, kStaminaText},
    {ZhongjiQianghuashi, 100, kMiddleStoneText},
    {GaojiQianghuashi, 200, kHighStoneText},
    {FubenTiaozhanjuan, 500, "，挑战副本必备物品。"},
    {BossTiaozhanjuan, 1000, "，挑战BOOS必备物品。"},
    {YiguanJinbi, 1, "，里面放着1000个金币。"},
};

// The order of the rows matters: a `Shop` value turned into a size_t indexes the per-shop
// description and quantity boxes in the screen state.
constexpr std::array<ShopInfo, kShopCount> kShops = {{
    {.icon = "Pic_jinbi", .box = "Txt_jinbibuy", .page = "金币", .icons = 12, .currency = &Character::jinbi,
     .too_poor = "金币不足！", .wares = kJinbiWares, .table = &Session::jinbi_shangdian},
    {.icon = "Pic_shengwang", .box = "Txt_shengwangbuy", .page = "声望", .icons = 3,
     .currency = &Character::shengwang, .too_poor = "声望不足！", .wares = kShengwangWares,
     .table = &Session::shengwang_shangdian},
    {.icon = "Pic_yuanbao", .box = "Txt_yuanbaobuy", .page = "元宝", .icons = 6,
     .currency = &Character::yuanbao, .too_poor = "元宝不足！", .wares = kYuanbaoWares,
     .table = &Session::yuanbao_shangdian},
}};
// clang-format on

// A purchase opens new slots and never joins an existing stack; past the stack limit it takes more slots.
constexpr double kSlotLimit = kStackLimit;

// The text an icon's click shows, as "体力药剂，使用后增加人物4点体力。售价4声望。": the shop's page is
// named after its currency.
std::string ShopText(const ShopInfo& shop, const ShopWare& ware) {
    std::string text(ItemName(ware.item));
    // The price is printed with `WholeText`, followed by the page name as the currency's name.
    text.append(ware.about).append("售价").append(WholeText(ware.shoujia)).append(shop.page).append("。");
    return text;
}

}  // namespace

const std::array<ShopInfo, kShopCount>& Shops() {
    return kShops;
}

// Each table is cleared first, so building again replaces the rows instead of adding to them.
void BuildShops(GameState& s) {
    for (const ShopInfo& shop : kShops) {
        std::vector<ItemRecord>& table = s.session.*shop.table;
        table.clear();
        for (const ShopWare& ware : shop.wares) {
            ItemRecord row;
            row.mingzi = ItemName(ware.item);
            row.shoujia = ware.shoujia;
            row.miaoshu = ShopText(shop, ware);
            table.push_back(std::move(row));
        }
    }
    s.touch(dirty::kShops);
}

void ShopIconClicked(GameState& s, Shop shop, int k, bool right_button) {
    const ShopInfo& info = ShopOf(shop);
    const std::vector<ItemRecord>& table = s.session.*info.table;
    // A negative `k`, or one past the table (for example before `BuildShops` has run), means the
    // icon has no ware.
    const bool has_ware = k >= 0 && static_cast<size_t>(k) < table.size();
    const auto box = static_cast<size_t>(shop);
    if (!right_button) {
        s.screen.shop_description[box] =
            has_ware ? table[static_cast<size_t>(k)].miaoshu : std::string(kShopNoWare);
        s.touch(dirty::kShops);
        return;
    }
    // The typed quantity is floored, and text that is not a quantity counts as 0, so nothing is
    // bought. For example "2.7" buys 2.
    const double q = std::floor(QuantityOf(s.screen.shop_quantity[box]).value_or(0));
    if (!has_ware || q < 1) return;
    const ItemRecord& ware = table[static_cast<size_t>(k)];
    float& currency = s.character.*info.currency;
    const double cost = q * static_cast<double>(ware.shoujia);
    // The cost is compared with the currency floored to a whole number. Three wares at 50 cost
    // 150, and 149.6 gold floors to 149, so the purchase is refused.
    if (cost > std::floor(static_cast<double>(currency))) {
        ShowMessage(s, std::string(info.too_poor));
        return;
    }
    // All or nothing: every stack of the purchase needs its own empty slot before anything is spent.
    if (std::ceil(q / kSlotLimit) > CountEmptySlots(s.inventory)) {
        ShowMessage(s, "背包已满！");
        return;
    }
    // The subtraction is done in double and then narrowed back to the float currency.
    currency = static_cast<float>(static_cast<double>(currency) - cost);
    for (double left = q; left > 0; left -= kSlotLimit) {
        // Each pass finds an empty slot, because enough of them were counted above and nothing in
        // this loop fills a slot without also counting down `left`.
        const int slot = *FindEmptySlot(s.inventory);
        s.inventory.beibao[static_cast<size_t>(slot)] = BuildItemRecord(ware.mingzi);
        s.inventory.beibao_count[static_cast<size_t>(slot)] =
            static_cast<float>(std::min(left, kSlotLimit) + 0.00000101);
    }
    s.touch(dirty::kBackpack | dirty::kStats);
}

// Text that is not a quantity is stored as "0", so the next right click buys nothing.
void CheckQuantityText(GameState& s, Shop shop, std::string_view text) {
    s.screen.shop_quantity[static_cast<size_t>(shop)] =
        QuantityOf(text) ? std::string(text) : std::string("0");
    s.touch(dirty::kShops);
}

}  // namespace mochuan
