/*
 * Runs the workbench's two crafting actions. For potions, ClampPotionQuantity keeps the typed
 * count within the smallest plant stack, and MakePotions then repeats a recipe search and a call
 * to MakePotion until the count, the stack limit, a mismatch or a refusal stops it. For equipment,
 * CraftEquipment takes the first matching recipe, MakeEquipment uses one of each material, draws a
 * quality and generates the piece, and CraftEquipment then names it. Both paths count attempts in
 * the achievements and mark the workbench dirty.
 */
#include "crafting/crafting.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/dialog.h"
#include "core/item_catalogue.h"
#include "core/number_text.h"
#include "crafting/smelting.h"
#include "crafting/working_slots.h"
#include "engine/game.h"

namespace mochuan {
namespace {

// The quality of a crafted piece by d = Int(r·100): the first row whose range holds d; none is a failure.
struct QualityRow {
    // Bounds are inclusive and every row is checked, with the last match winning; quality 3 covers
    // both 1..40 and 83..95. A d of 0, or of 96 and above, matches no row and is a failure.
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

// Each item is in a different input, and the inputs not taken are empty.
template <size_t N>
bool InputsHold(const std::array<ItemRecord, N>& inputs, std::span<const ItemId> items) {
    // Greedy matching: each wanted item takes the first unused non-empty input that is that item,
    // so a duplicated item needs as many matching inputs. Any non-empty input left unused then
    // fails the match, so a surplus material blocks the recipe.
    std::array<bool, N> used{};
    for (ItemId id : items) {
        bool found = false;
        for (size_t j = 0; j < N && !found; ++j) {
            if (!used[j] && !inputs[j].empty() && IsItem(inputs[j], id)) used[j] = found = true;
        }
        if (!found) return false;
    }
    for (size_t j = 0; j < N; ++j) {
        if (!used[j] && !inputs[j].empty()) return false;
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
        // Each non-empty input loses one unit before the quality draw, so a failed attempt still
        // uses the materials; an input whose count drops below 1 is cleared.
        s.workbench.zhizhuang_count[k] -= 1;
        if (s.workbench.zhizhuang_count[k] < 1) ClearEquipInput(s, j);
    }
    // The piece's level is the character's level held inside the recipe's band; e.g. level 50 with
    // a band of 30..40 gives 40.
    const float level = std::clamp(s.character.dengji, recipe.lo, recipe.hi);
    const int d = static_cast<int>(std::floor(game.rng().next() * 100));
    const QualityRow* row = nullptr;
    for (const QualityRow& r : kCraftQualities) {
        if (d >= r.from && d <= r.to) row = &r;
    }
    if (row == nullptr) {
        ShowMessage(s, "制作失败！");
    } else {
        s.workbench.chengzhuang = GenerateCraftedEquipment(game.rng(), KindInfo(recipe.kind).word,
                                                           row->quality, row->quality, level);
    }
    s.achievements.zhizhuang_cishu += 1.0000001f;
    s.touch(dirty::kWorkbench | dirty::kAchievements);
}

}  // namespace

void ClampPotionQuantity(GameState& s, std::string_view text) {
    const auto typed = QuantityOf(text);
    if (!typed) {
        s.screen.zhiyao_text = "0";
    } else {
        // An empty input counts 0 whatever its count field holds, so any empty input limits the
        // quantity to 0. Worked case: counts 5, 3 and 7 with 4 typed give "3", while 2 typed keeps
        // the typed text.
        float m = s.workbench.zhiyao[0].empty() ? 0 : s.workbench.zhiyao_count[0];
        for (size_t j = 1; j < 3; ++j)
            m = std::min(m, s.workbench.zhiyao[j].empty() ? 0.0f : s.workbench.zhiyao_count[j]);
        const double most = std::floor(static_cast<double>(m));
        s.screen.zhiyao_text = std::floor(*typed) > most ? WholeText(most) : std::string(text);
    }
    s.touch(dirty::kWorkbench);
}

void MakePotions(GameState& s) {
    // Text that does not parse counts 0, and nothing is made.
    const double n = std::floor(QuantityOf(s.screen.zhiyao_text).value_or(0));
    // A batch stops once the result stack holds as much as one slot can.
    for (double k = 0; k < n && std::floor(s.workbench.chengyao_count) < kStackLimit; ++k) {
        // The recipe is searched again on each repetition, because a used-up input is cleared and
        // can change which recipe, if any, matches.
        const auto recipes = PotionRecipes();
        const auto recipe = std::find_if(recipes.begin(), recipes.end(), [&](const PotionRecipe& r) {
            return PotionRecipeMatches(s.workbench, r.plants);
        });
        // Once the inputs form no recipe, or the result slot refuses, every later repetition would too.
        if (recipe == recipes.end() || !MakePotion(s, recipe->potion)) break;
    }
}

bool MakePotion(GameState& s, ItemId potion) {
    // An empty result slot, or one already holding this potion, accepts the potion. The check
    // comes before any input is used.
    if (!s.workbench.chengyao.mingzi.empty() && !IsItem(s.workbench.chengyao, potion)) {
        ShowMessage(s, "请先将其它类型药剂取走！");
        return false;
    }
    for (int j = 0; j < 3; ++j) {
        const auto k = static_cast<size_t>(j);
        // All three inputs are decremented without checking whether they are empty; the call
        // relies on the caller's recipe match.
        s.workbench.zhiyao_count[k] -= 1;
        if (s.workbench.zhiyao_count[k] < 1) ClearPotionInput(s, j);
    }
    // The result record is rebuilt on each unit, while the count accumulates.
    s.workbench.chengyao = BuildItemRecord(potion);
    s.workbench.chengyao_count += 1.00000101f;
    s.achievements.zhiyao_cishu += 1.0000001f;
    s.touch(dirty::kWorkbench | dirty::kAchievements);
    return true;
}

bool PotionRecipeMatches(const Workbench& workbench, const std::array<ItemId, 3>& plants) {
    return InputsHold(workbench.zhiyao, std::span<const ItemId>(plants));
}

bool EquipRecipeMatches(const Workbench& workbench, const EquipRecipe& recipe) {
    return InputsHold(workbench.zhizhuang, Materials(recipe));
}

void CraftEquipment(Game& game) {
    for (const EquipRecipe& recipe : EquipRecipes()) {
        if (EquipRecipeMatches(game.state.workbench, recipe)) {
            MakeEquipment(game, recipe);
            break;
        }
    }
    // The piece in the result slot is called after its kind.
    ItemRecord& piece = game.state.workbench.chengzhuang;
    // This runs even when no recipe matched, so a piece already in the result slot is renamed too;
    // both name and description become, e.g., 自制武器.
    if (!piece.empty()) piece.mingzi = piece.miaoshu = "自制" + piece.leixing;
}

}  // namespace mochuan
