/*
 * Holds the potion and equipment recipe tables in the order crafting tries them, and builds each
 * material's description lines from them. RecipeLines scans both tables for recipes that use the
 * material. It sorts potion matches by the ItemId of the potion and equipment matches by
 * ListedBefore, then formats each one with Line. Line orders the materials by ItemId and can
 * shorten a material's name.
 */
#include "core/recipes.h"

#include <algorithm>
#include <vector>

namespace mochuan {
namespace {

using enum ItemId;

// Tried in this order.
constexpr std::array<PotionRecipe, 12> kPotionRecipes = {{
    {{Xiaomai, Shengjiang, Tudou}, DijiShengmingYaoji},
    {{Xiaomai, Taozi, Hamigua}, DijiGongjiYaoji},
    {{Shengjiang, Pingguo, Mihoutao}, DijiFangyuYaoji},
    {{Tudou, Xigua, Songzi}, DijiJingyanYaoji},
    {{Taozi, Pingguo, Xigua}, ZhongjiShengmingYaoji},
    {{Xiaomai, Mangguo, Hamigua}, ZhongjiGongjiYaoji},
    {{Shengjiang, Xiangjiao, Mihoutao}, ZhongjiFangyuYaoji},
    {{Tudou, Putao, Songzi}, ZhongjiJingyanYaoji},
    {{Mangguo, Xiangjiao, Putao}, GaojiShengmingYaoji},
    {{Mangguo, Taozi, Hamigua}, GaojiGongjiYaoji},
    {{Pingguo, Xiangjiao, Mihoutao}, GaojiFangyuYaoji},
    {{Xigua, Songzi, Putao}, GaojiJingyanYaoji},
}};

using enum EquipKind;

// Tried in this order: a two-material recipe comes after the three-material one of its band.
// clang-format off
constexpr std::array<EquipRecipe, 32> kEquipRecipes = {{
    {{Jingtiekuang, Qianxikuang, Jingjinkuang}, 3, Wuqi, 30, 49}, {{Jingtiekuang, Qianxikuang}, 2, Xianglian, 30, 49},
    {{Jingtiekuang, Jingjinkuang}, 2, Jiezhi, 30, 49},             {{Qianxikuang, Jingjinkuang}, 2, Shouzhuo, 30, 49},
    {{Shuiyinkuang, Huangjingkuang, Zijingkuang}, 3, Wuqi, 50, 69}, {{Shuiyinkuang, Zijingkuang}, 2, Jiezhi, 50, 69},
    {{Huangjingkuang, Zijingkuang}, 2, Shouzhuo, 50, 69},          {{Shuiyinkuang, Huangjingkuang}, 2, Xianglian, 50, 69},
    {{Feicuikuang, Lanbaoshi, Hupokuang}, 3, Wuqi, 70, 89},        {{Feicuikuang, Lanbaoshi}, 2, Xianglian, 70, 89},
    {{Feicuikuang, Hupokuang}, 2, Jiezhi, 70, 89},                 {{Lanbaoshi, Hupokuang}, 2, Shouzhuo, 70, 89},
    {{Tianwaishi, Kongjingshi, Kongqueshi}, 3, Wuqi, 90, 140},     {{Tianwaishi, Kongjingshi}, 2, Xianglian, 90, 140},
    {{Tianwaishi, Kongqueshi}, 2, Jiezhi, 90, 140},                {{Kongjingshi, Kongqueshi}, 2, Shouzhuo, 90, 140},
    {{Ji, Niu, Yang}, 3, Yifu, 30, 49},                            {{Ji, Niu}, 2, Toukui, 30, 49},
    {{Ji, Yang}, 2, Hutui, 30, 49},                                {{Niu, Yang}, 2, Xiezi, 30, 49},
    {{Wugui, Chuanshanjia, Daxiang}, 3, Yifu, 50, 69},             {{Wugui, Chuanshanjia}, 2, Toukui, 50, 69},
    {{Wugui, Daxiang}, 2, Hutui, 50, 69},                          {{Chuanshanjia, Daxiang}, 2, Xiezi, 50, 69},
    {{Xiniu, Lu, Zongxiong}, 3, Yifu, 70, 89},                     {{Xiniu, Lu}, 2, Toukui, 70, 89},
    {{Xiniu, Zongxiong}, 2, Hutui, 70, 89},                        {{Lu, Zongxiong}, 2, Xiezi, 70, 89},
    {{Yangtuo, Dujiaoshou, Qilin}, 3, Yifu, 90, 140},              {{Yangtuo, Dujiaoshou}, 2, Toukui, 90, 140},
    {{Yangtuo, Qilin}, 2, Hutui, 90, 140},                         {{Dujiaoshou, Qilin}, 2, Xiezi, 90, 140},
}};
// clang-format on

std::vector<ItemId> InCatalogueOrder(std::span<const ItemId> items) {
    // "Catalogue order" is ItemId's enum order under operator<. The ids are copied first, so the
    // recipe tables keep the order crafting tries them in.
    std::vector<ItemId> sorted(items.begin(), items.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// A recipe as a description shows it: the materials in catalogue order, then what they make.
std::string Line(std::span<const ItemId> used, std::string_view made) {
    std::string line;
    for (ItemId id : InCatalogueOrder(used)) {
        const ItemInfo& m = Item(id);
        std::string_view word = m.name;
        // A character of this script takes three bytes in UTF-8. For a material flagged
        // short_in_recipes, remove_suffix drops exactly that last character of its name.
        constexpr size_t kOneCharacter = std::string_view("矿").size();  // in UTF-8
        if (m.short_in_recipes) word.remove_suffix(kOneCharacter);
        // A '+' goes only between materials, never before the first, as in "小麦+生姜+土豆=低级生命药剂".
        line.append(line.empty() ? "" : "+").append(word);
    }
    return line.append("=").append(made);
}

// A linear search over the two or three materials a recipe uses.
bool Uses(std::span<const ItemId> materials, ItemId m) {
    return std::find(materials.begin(), materials.end(), m) != materials.end();
}

// The order of an ore's or animal's recipes in its description: the three-material one, then the pairs
// by their materials in catalogue order.
bool ListedBefore(const EquipRecipe& a, const EquipRecipe& b) {
    // A three-material recipe always lists before a pair.
    if (a.count != b.count) return a.count > b.count;
    // Pairs compare as sorted id vectors, lexicographically. Ids {A, C} and {A, B} tie on A, so
    // the one with the smaller second id comes first.
    return InCatalogueOrder(Materials(a)) < InCatalogueOrder(Materials(b));
}

}  // namespace

// Spans over static constexpr arrays, valid for the whole run.
std::span<const PotionRecipe> PotionRecipes() {
    return kPotionRecipes;
}

std::span<const EquipRecipe> EquipRecipes() {
    return kEquipRecipes;
}

std::string RecipeLines(ItemId material) {
    std::string text;
    // A plant's recipes are listed by the potion they make.
    std::vector<const PotionRecipe*> potions;
    for (const PotionRecipe& r : kPotionRecipes) {
        if (Uses(r.plants, material)) potions.push_back(&r);
    }
    // Each potion has one recipe in the table, so this sort leaves no ties.
    std::sort(potions.begin(), potions.end(), [](auto* a, auto* b) { return a->potion < b->potion; });
    for (const PotionRecipe* r : potions) text.append("\n").append(Line(r->plants, ItemName(r->potion)));

    // The recipes are copied, not pointed to, so ListedBefore can compare them by value.
    std::vector<EquipRecipe> pieces;
    for (const EquipRecipe& r : kEquipRecipes) {
        if (Uses(Materials(r), material)) pieces.push_back(r);
    }
    std::sort(pieces.begin(), pieces.end(), ListedBefore);
    for (const EquipRecipe& r : pieces) {
        // After '=' comes the kind's word from KindInfo, in place of an item name.
        text.append("\n").append(Line(Materials(r), KindInfo(r.kind).word));
    }
    // Every line starts with "\n". The result is empty when no recipe uses the material.
    return text;
}

}  // namespace mochuan
