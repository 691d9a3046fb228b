/*
 * Turns equipment and skill books into smelting points and ingots, spends points on a random
 * exchange prize, and rolls the attribute candidates of newly made equipment. SmeltFromBackpack
 * takes the item menu's slot, hands equipment to SmeltItem, and clears the slot only when
 * something was smelted. ExchangeSmeltingPoints draws from the shared Random in a fixed order:
 * fruit, kind, prize, then whatever the prize needs. That order decides every outcome for a given
 * sequence. GenerateCraftedEquipment serves both the exchange and equipment crafting, rolling one
 * value per Bonus and passing them to AssembleEquipment.
 */
#include "crafting/smelting.h"

#include <array>
#include <cmath>

#include "core/dialog.h"
#include "core/item_catalogue.h"
#include "core/items.h"
#include "core/kinds.h"
#include "core/record_fields.h"
#include "engine/game.h"
#include "inventory/backpack.h"
#include "inventory/item_menu.h"
#include "world/equipment_generator.h"

namespace mochuan {
namespace {

// Yields of 完美, 传说 and 神话: points, ingot chance in percent, ingots = r2·span + base.
struct SmeltYield {
    // The row index is the quality minus 完美. E.g. a 传说 piece above level 24 with r2 = 0.5 yields
    // 0.5·15 + 65 = 72.5 ingots, added to yuanbao in double.
    float points;
    double chance;
    double span, base;
};
constexpr std::array<SmeltYield, 3> kSmeltYields = {{{5, 30, 20, 40}, {10, 50, 15, 65}, {15, 100, 10, 90}}};
constexpr size_t kFirstSmelted = static_cast<size_t>(Quality::Wanmei);
// Multiplied by the whole stack count, so a stack of 3 books gives 6000 points.
constexpr float kPointsPerBook = 2000;

// A candidate value Int(L·low + L·r·span + 1), computed in that order.
struct CraftedRoll {
    // Worked case for a main statistic at level 40 with r = 0.5: Int(40·1.8 + 40·0.5·0.7 + 1) =
    // Int(72 + 14 + 1) = 87.
    Bonus bonus;
    double low, span;
};
constexpr double kMainLow = 1.8, kMainSpan = 0.7, kPrimaryLow = 0.3, kPrimarySpan = 0.3;
// clang-format off
constexpr std::array<CraftedRoll, kBonusCount> kCraftedRolls = {{
    {Bonus::Baoji, 1.6, 0.5},
    {Bonus::Baoshang, kMainLow, kMainSpan}, {Bonus::Jianshang, kMainLow, kMainSpan},
    {Bonus::Kangbao, kMainLow, kMainSpan},  {Bonus::Mingzhong, kMainLow, kMainSpan},
    {Bonus::Minjie, kPrimaryLow, kPrimarySpan},
    {Bonus::Neifang, kMainLow, kMainSpan},  {Bonus::Neigong, kMainLow, kMainSpan},
    {Bonus::Neili, kPrimaryLow, kPrimarySpan},
    {Bonus::Pufang, kMainLow, kMainSpan},   {Bonus::Pugong, kMainLow, kMainSpan},
    {Bonus::Shanbi, kMainLow, kMainSpan},
    {Bonus::Tizhi, kPrimaryLow, kPrimarySpan},
    {Bonus::Waifang, kMainLow, kMainSpan},  {Bonus::Waigong, kMainLow, kMainSpan},
    {Bonus::Zhaojia, kPrimaryLow, kPrimarySpan},
    {Bonus::Shengming, 0, 0},  // Int(L·8·0.6 + L·8·r·0.4 + 1)
}};
// clang-format on

constexpr std::array<const char*, 8> kKinds = {"武器", "项链", "手镯", "戒指",
                                               "头盔", "衣服", "护腿", "鞋子"};
// What one row of the exchange gives.
enum class Prize : uint8_t { Fruit, Stone, Book, Equipment };
// Rows are checked in table order and the first match wins. The bounds are whole numbers while b
// is fractional, so a value such as 10.5 falls between rows and gets the default equipment.
struct ExchangeRow {
    double from, to;  // bounds of b, both inclusive
    Prize prize;
    ItemId stone = ItemId::DijiXingyunshi;
    int kind = 0;  // the skill kind of a book (attack, defence, area, passive), the quality code of equipment
};
using enum ItemId;
// clang-format off
constexpr std::array<ExchangeRow, 17> kExchange = {{
    {0, 10, Prize::Fruit},
    {11, 5000, Prize::Stone, DijiXingyunshi},       {90001, 92000, Prize::Stone, DijiXingyunshi},
    {5001, 8000, Prize::Stone, ZhongjiXingyunshi},  {93001, 94000, Prize::Stone, ZhongjiXingyunshi},
    {8001, 9000, Prize::Stone, GaojiXingyunshi},
    {9001, 17000, Prize::Stone, DijiQianghuashi},   {17001, 29000, Prize::Stone, ZhongjiQianghuashi},
    {29001, 36000, Prize::Stone, GaojiQianghuashi},
    {36001, 36500, Prize::Book, {}, 0},             {36501, 36900, Prize::Book, {}, 1},
    {36901, 37200, Prize::Book, {}, 2},             {37201, 37400, Prize::Book, {}, 3},
    {58001, 73000, Prize::Equipment, {}, 4},        {73001, 80000, Prize::Equipment, {}, 5},
    {83001, 85000, Prize::Equipment, {}, 6},        {88001, 90000, Prize::Equipment, {}, 7},
}};
// clang-format on
constexpr int kUsualQuality = 3;  // 精良: every b outside the rows, the gaps between whole numbers included

// Scales one draw to an index by flooring next()·n, and takes exactly one draw per call.
size_t Pick(Random& rng, size_t n) {
    return static_cast<size_t>(std::floor(rng.next() * static_cast<double>(n)));
}

}  // namespace

bool SmeltItem(GameState& s, Random& rng, const ItemRecord& item) {
    const auto quality = QualityFromWord(item.pinzhi);
    // Non-equipment, an unknown quality word, or a quality below 完美 returns before any draw or
    // change to points.
    if (!item.is_equipment || !quality || static_cast<size_t>(*quality) < kFirstSmelted) return false;
    const SmeltYield& y = kSmeltYields[static_cast<size_t>(*quality) - kFirstSmelted];
    s.character.ronglianzhi += y.points;
    // 神话 always pays ingots above level 24 and takes no chance draw.
    const bool lucky = y.chance >= 100 || rng.next() * 100 < y.chance;
    // The amount draw happens only when both the chance and the level hold.
    if (lucky && item.dengji > 24)
        s.character.yuanbao =
            static_cast<float>(static_cast<double>(s.character.yuanbao) + (rng.next() * y.span + y.base));
    s.touch(dirty::kStats | dirty::kWorkbench);
    return true;
}

void SmeltFromBackpack(Game& game) {
    GameState& s = game.state;
    const auto selected = TakeMenuSlot(s);
    if (!selected) return;
    const auto b = static_cast<size_t>(*selected);
    const ItemRecord& item = s.inventory.beibao[b];
    // Equipment that SmeltItem refuses keeps its slot and shows the message. Anything that is
    // neither equipment nor a skill book returns without clearing.
    if (item.is_equipment) {
        if (!SmeltItem(s, game.rng(), item)) {
            ShowMessage(s, "只有完美以上品质的才能熔炼！");
            return;
        }
    } else if (item.leixing == kSkillBookKind) {
        s.character.ronglianzhi += kPointsPerBook * s.inventory.beibao_count[b];
        s.touch(dirty::kWorkbench);
    } else {
        return;
    }
    ClearBackpackSlot(s, *selected);
}

void ExchangeSmeltingPoints(Game& game) {
    GameState& s = game.state;
    Random& rng = game.rng();
    // Fruit and kind are drawn before the two checks, so a refused click still advances rng by two
    // draws.
    const ItemId fruit = kFruits[Pick(rng, kFruits.size())];
    const char* kind = kKinds[Pick(rng, kKinds.size())];
    if (s.character.ronglianzhi < kExchangePoints) {
        ShowMessage(s, "熔炼值不足10000！");
        return;
    }
    if (!s.workbench.ronglian_wupin.empty()) {
        ShowMessage(s, "请先取走物品！");
        return;
    }
    // Points are spent and the attempt counted before the prize is drawn, and each prize
    // overwrites the result slot.
    s.achievements.ronglian_cishu += 1.0000001f;
    s.character.ronglianzhi -= kExchangePoints;
    s.touch(dirty::kWorkbench | dirty::kAchievements);

    const double b = rng.next() * 100000;
    const ExchangeRow* row = nullptr;
    for (const ExchangeRow& r : kExchange) {
        if (b >= r.from && b <= r.to) {
            row = &r;
            break;
        }
    }
    // A b that matches no row, e.g. anywhere in 37401..58000, gives equipment of quality 精良.
    const Prize prize = row != nullptr ? row->prize : Prize::Equipment;
    switch (prize) {
        case Prize::Fruit:
            s.workbench.ronglian_wupin = BuildItemRecord(fruit);
            break;
        case Prize::Stone:
            s.workbench.ronglian_wupin = BuildItemRecord(row->stone);
            break;
        case Prize::Book:
            // A book of the row's kind, of any path: skill i is of kind i % 4 and of path i / 4 + 1.
            s.workbench.ronglian_wupin =
                BuildItemRecord(SkillBookOf(4 * Pick(rng, 4) + static_cast<size_t>(row->kind)));
            break;
        case Prize::Equipment: {
            // The same quality code is passed as both hi and lo.
            const auto q = static_cast<uint8_t>(row != nullptr ? row->kind : kUsualQuality);
            s.workbench.ronglian_wupin = GenerateCraftedEquipment(rng, kind, q, q, s.character.dengji);
            s.workbench.ronglian_wupin.mingzi = "熔炼装备";
            s.workbench.ronglian_wupin.miaoshu = "用熔炼值换来的，好开森。";
            break;
        }
    }
}

ItemRecord GenerateCraftedEquipment(Random& rng, std::string_view leixing, uint8_t hi, uint8_t lo,
                                    float level) {
    const auto l = static_cast<double>(level);
    std::array<float, kBonusCount> value{};  // by Bonus
    for (const CraftedRoll& roll : kCraftedRolls) {
        // One draw per candidate in table order, so every candidate takes its draw before
        // AssembleEquipment uses any further draws.
        const double r = rng.next();
        // Life worked case at level 40 with r = 0.5: 40·8·0.6 = 192, plus 40·8·0.5·0.4 = 64, plus
        // 1, gives 257.
        const double v = roll.bonus == Bonus::Shengming ? std::floor(l * 8 * 0.6 + l * 8 * r * 0.4 + 1)
                                                        : std::floor(l * roll.low + l * r * roll.span + 1);
        value[static_cast<size_t>(roll.bonus)] = static_cast<float>(v);
    }
    return AssembleEquipment(rng, leixing, hi, lo, l, value);
}

}  // namespace mochuan
