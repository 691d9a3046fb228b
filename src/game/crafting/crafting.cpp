#include "crafting/crafting.h"

#include <algorithm>
#include <cmath>

#include "core/dialog.h"
#include "core/item_catalogue.h"
#include "core/number_text.h"
#include "crafting/smelting.h"
#include "crafting/working_slots.h"
#include "engine/game.h"

namespace mochuan {
namespace {

// Tried in this order.
constexpr std::array<PotionRecipe, 12> kPotionRecipes = {{
    {{"小麦", "生姜", "土豆"}, "低级生命药剂"},
    {{"小麦", "桃子", "哈密瓜"}, "低级攻击药剂"},
    {{"生姜", "苹果", "猕猴桃"}, "低级防御药剂"},
    {{"土豆", "西瓜", "松子"}, "低级经验药剂"},
    {{"桃子", "苹果", "西瓜"}, "中级生命药剂"},
    {{"小麦", "芒果", "哈密瓜"}, "中级攻击药剂"},
    {{"生姜", "香蕉", "猕猴桃"}, "中级防御药剂"},
    {{"土豆", "葡萄", "松子"}, "中级经验药剂"},
    {{"芒果", "香蕉", "葡萄"}, "高级生命药剂"},
    {{"芒果", "桃子", "哈密瓜"}, "高级攻击药剂"},
    {{"苹果", "香蕉", "猕猴桃"}, "高级防御药剂"},
    {{"西瓜", "松子", "葡萄"}, "高级经验药剂"},
}};

// Tried in this order: a two-material recipe comes after the three-material one of its band.
// clang-format off
constexpr std::array<EquipRecipe, 32> kEquipRecipes = {{
    {{"精铁矿", "铅锡矿", "精金矿"}, "武器", 30, 49}, {{"精铁矿", "铅锡矿", ""}, "项链", 30, 49},
    {{"精铁矿", "精金矿", ""}, "戒指", 30, 49},       {{"铅锡矿", "精金矿", ""}, "手镯", 30, 49},
    {{"水银矿", "黄晶矿", "紫晶矿"}, "武器", 50, 69}, {{"水银矿", "紫晶矿", ""}, "戒指", 50, 69},
    {{"黄晶矿", "紫晶矿", ""}, "手镯", 50, 69},       {{"水银矿", "黄晶矿", ""}, "项链", 50, 69},
    {{"翡翠矿", "蓝宝石", "琥珀矿"}, "武器", 70, 89}, {{"翡翠矿", "蓝宝石", ""}, "项链", 70, 89},
    {{"翡翠矿", "琥珀矿", ""}, "戒指", 70, 89},       {{"蓝宝石", "琥珀矿", ""}, "手镯", 70, 89},
    {{"天外石", "空晶石", "孔雀石"}, "武器", 90, 140}, {{"天外石", "空晶石", ""}, "项链", 90, 140},
    {{"天外石", "孔雀石", ""}, "戒指", 90, 140},      {{"空晶石", "孔雀石", ""}, "手镯", 90, 140},
    {{"鸡", "牛", "羊"}, "衣服", 30, 49},             {{"鸡", "牛", ""}, "头盔", 30, 49},
    {{"鸡", "羊", ""}, "护腿", 30, 49},               {{"牛", "羊", ""}, "鞋子", 30, 49},
    {{"乌龟", "穿山甲", "大象"}, "衣服", 50, 69},     {{"乌龟", "穿山甲", ""}, "头盔", 50, 69},
    {{"乌龟", "大象", ""}, "护腿", 50, 69},           {{"穿山甲", "大象", ""}, "鞋子", 50, 69},
    {{"犀牛", "鹿", "棕熊"}, "衣服", 70, 89},         {{"犀牛", "鹿", ""}, "头盔", 70, 89},
    {{"犀牛", "棕熊", ""}, "护腿", 70, 89},           {{"鹿", "棕熊", ""}, "鞋子", 70, 89},
    {{"羊驼", "独角兽", "麒麟"}, "衣服", 90, 140},    {{"羊驼", "独角兽", ""}, "头盔", 90, 140},
    {{"羊驼", "麒麟", ""}, "护腿", 90, 140},          {{"独角兽", "麒麟", ""}, "鞋子", 90, 140},
}};
// clang-format on

// The quality of a crafted piece by d = Int(r·100): the first row whose range holds d; none is a failure.
struct QualityRow {
    int from, to;
    uint8_t quality;
};
constexpr std::array<QualityRow, 6> kCraftQualities = {{
    {1, 40, 3},
    {83, 95, 3},
    {41, 65, 4},
    {66, 75, 5},
    {76, 80, 6},
    {81, 82, 7},
}};

// Each name is the name of a different input; an empty name takes an empty input.
template <size_t N>
bool InputsHold(const std::array<ItemRecord, N>& inputs, const std::array<std::string_view, 3>& names) {
    std::array<bool, N> used{};
    for (std::string_view name : names) {
        bool found = false;
        for (size_t j = 0; j < N && !found; ++j) {
            const std::string_view held = inputs[j].empty() ? std::string_view() : inputs[j].mingzi;
            if (!used[j] && held == name) used[j] = found = true;
        }
        if (!found) return false;
    }
    return true;
}

void MakeEquipment(Game& game, const EquipRecipe& recipe) {
    GameState& s = game.state;
    if (!s.workbench.chengzhuang.empty()) {
        ShowMessage(s, "请先将装备取走！");
        return;
    }
    for (int j = 0; j < 3; ++j) {
        const auto k = static_cast<size_t>(j);
        if (s.workbench.zhizhuang[k].empty()) continue;
        s.workbench.zhizhuang_count[k] -= 1;
        if (s.workbench.zhizhuang_count[k] < 1) ClearEquipInput(s, j);
    }
    const float level = std::clamp(s.character.dengji, recipe.lo, recipe.hi);
    const int d = static_cast<int>(std::floor(game.rng().next() * 100));
    const QualityRow* row = nullptr;
    for (const QualityRow& r : kCraftQualities) {
        if (d >= r.from && d <= r.to) row = &r;
    }
    if (row == nullptr) {
        ShowMessage(s, "制作失败！");
    } else {
        s.workbench.chengzhuang =
            GenerateCraftedEquipment(game.rng(), recipe.leixing, row->quality, row->quality, level);
    }
    s.achievements.zhizhuang_cishu += 1.0000001f;
    s.touch(dirty::kWorkbench | dirty::kAchievements);
}

}  // namespace

std::span<const PotionRecipe> PotionRecipes() {
    return kPotionRecipes;
}

std::span<const EquipRecipe> EquipRecipes() {
    return kEquipRecipes;
}

void ClampPotionQuantity(GameState& s, std::string_view text) {
    const auto typed = QuantityOf(text);
    if (!typed) {
        s.screen.zhiyao_text = "0";
    } else {
        float m = s.workbench.zhiyao[0].empty() ? 0 : s.workbench.zhiyao_count[0];
        for (size_t j = 1; j < 3; ++j)
            m = std::min(m, s.workbench.zhiyao[j].empty() ? 0.0f : s.workbench.zhiyao_count[j]);
        const double most = std::floor(static_cast<double>(m));
        s.screen.zhiyao_text = std::floor(*typed) > most ? WholeText(most) : std::string(text);
    }
    s.touch(dirty::kWorkbench);
}

void MakePotions(GameState& s) {
    const double n = std::floor(QuantityOf(s.screen.zhiyao_text).value_or(0));
    // A batch stops once the result stack holds as much as one slot can.
    for (double k = 0; k < n && std::floor(s.workbench.chengyao_count) < kStackLimit; ++k) {
        const auto recipe =
            std::find_if(kPotionRecipes.begin(), kPotionRecipes.end(),
                         [&](const PotionRecipe& r) { return PotionRecipeMatches(s, r.plants); });
        // Once the inputs form no recipe, or the result slot refuses, every later repetition would too.
        if (recipe == kPotionRecipes.end() || !MakePotion(s, recipe->potion)) break;
    }
}

bool MakePotion(GameState& s, std::string_view name) {
    if (!s.workbench.chengyao.mingzi.empty() && s.workbench.chengyao.mingzi != name) {
        ShowMessage(s, "请先将其它类型药剂取走！");
        return false;
    }
    for (int j = 0; j < 3; ++j) {
        const auto k = static_cast<size_t>(j);
        s.workbench.zhiyao_count[k] -= 1;
        if (s.workbench.zhiyao_count[k] < 1) ClearPotionInput(s, j);
    }
    s.workbench.chengyao = BuildItemRecord(name);
    s.workbench.chengyao_count += 1.00000101f;
    s.achievements.zhiyao_cishu += 1.0000001f;
    s.touch(dirty::kWorkbench | dirty::kAchievements);
    return true;
}

bool PotionRecipeMatches(const GameState& s, const std::array<std::string_view, 3>& plants) {
    return InputsHold(s.workbench.zhiyao, plants);
}

bool EquipRecipeMatches(const GameState& s, const std::array<std::string_view, 3>& materials) {
    return InputsHold(s.workbench.zhizhuang, materials);
}

void CraftEquipment(Game& game) {
    for (const EquipRecipe& recipe : kEquipRecipes) {
        if (EquipRecipeMatches(game.state, recipe.materials)) {
            MakeEquipment(game, recipe);
            break;
        }
    }
    // The piece in the result slot is called after its kind.
    ItemRecord& piece = game.state.workbench.chengzhuang;
    if (!piece.empty()) piece.mingzi = piece.miaoshu = "自制" + piece.leixing;
}

}  // namespace mochuan
