#include "shops/use_item.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/dialog.h"
#include "core/kinds.h"
#include "core/number_text.h"
#include "core/stats.h"
#include "inventory/backpack.h"
#include "inventory/item_menu.h"
#include "skills/skills.h"

namespace mochuan {
namespace {

constexpr int kLowestEnhanceLevel = 35;
constexpr float kGoldPerJar = 1000;

// The potions of each idle slot: 0 HP, 1 attack, 2 defence, 3 experience.
constexpr std::array<std::array<std::string_view, 3>, kIdlePotionSlots> kIdlePotions = {{
    {"低级生命药剂", "中级生命药剂", "高级生命药剂"},
    {"低级攻击药剂", "中级攻击药剂", "高级攻击药剂"},
    {"低级防御药剂", "中级防御药剂", "高级防御药剂"},
    {"低级经验药剂", "中级经验药剂", "高级经验药剂"},
}};

constexpr std::array<std::string_view, 12> kPlants = {"小麦", "生姜", "土豆", "桃子",   "苹果",   "西瓜",
                                                      "芒果", "香蕉", "葡萄", "哈密瓜", "猕猴桃", "松子"};
constexpr std::array<std::string_view, 24> kOresAndAnimals = {
    "精铁矿", "铅锡矿", "精金矿", "水银矿", "黄晶矿", "紫晶矿", "翡翠矿", "蓝宝石",
    "琥珀矿", "天外石", "空晶石", "孔雀石", "鸡",     "牛",     "羊",     "乌龟",
    "穿山甲", "大象",   "犀牛",   "鹿",     "棕熊",   "羊驼",   "独角兽", "麒麟"};
constexpr std::array<std::string_view, 3> kLuckyStones = {"低级幸运石", "中级幸运石", "高级幸运石"};

// A fruit and the primary it raises.
struct Fruit {
    std::string_view name;
    float Character::*primary;
};
constexpr std::array<Fruit, 4> kFruits = {{{"敏捷果实", &Character::minjie},
                                           {"体质果实", &Character::tizhi},
                                           {"内力果实", &Character::neili},
                                           {"招架果实", &Character::zhaojia}}};

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Adds backpack slot i's stack onto `target`, up to 99999; what does not fit stays in the backpack, and the
// player is told so, since nothing else shows why the stack is still there.
void MergeOnto(GameState& s, float& target, int i) {
    float& count = s.inventory.beibao_count[static_cast<size_t>(i)];
    const float room = std::max(0.0f, kStackLimit - std::floor(target));
    if (count <= room) {
        target += count;
        ClearBackpackSlot(s, i);
    } else {
        target += room;
        count -= room;
        ShowMessage(s,
                    "已放满99999个，余下" + WholeText(std::floor(static_cast<double>(count))) + "个留在背包");
    }
    s.touch(dirty::kBackpack);
}

void PutIntoEnhanceSlot(GameState& s, int i) {
    const ItemRecord& item = s.inventory.beibao[static_cast<size_t>(i)];
    if (!s.workbench.qianghua_zhuangbei.empty()) {
        ShowMessage(s, "强化栏里已有装备！");
    } else if (item.dengji < kLowestEnhanceLevel) {
        ShowMessage(s, "只有35级以上的装备才能强化！");
    } else {
        s.workbench.qianghua_zhuangbei = item;
        ClearBackpackSlot(s, i);
        s.touch(dirty::kWorkbench);
    }
}

void PutIntoIdlePotionSlot(GameState& s, size_t a, int i) {
    const auto b = static_cast<size_t>(i);
    ItemRecord& slot = s.inventory.guajiyao[a];
    float& count = s.inventory.guajiyao_count[a];
    // A slot whose last potion was drunk in a fight may keep its record with a count below one: it is empty.
    if (slot.empty() || count < 1) {
        slot = s.inventory.beibao[b];
        count = s.inventory.beibao_count[b];
        ClearBackpackSlot(s, i);
    } else if (slot.mingzi == s.inventory.beibao[b].mingzi) {
        MergeOnto(s, count, i);
    } else {
        std::swap(slot, s.inventory.beibao[b]);
        std::swap(count, s.inventory.beibao_count[b]);
        s.touch(dirty::kBackpack);
    }
    s.touch(dirty::kIdlePotions);
}

// A plant, ore or animal goes into the first empty input of its crafting; one kind once.
template <size_t N>
void PutIntoCraftingInput(GameState& s, std::array<ItemRecord, N>& inputs, std::array<float, N>& counts,
                          int i) {
    const auto b = static_cast<size_t>(i);
    for (const ItemRecord& in : inputs) {
        if (!in.empty() && in.mingzi == s.inventory.beibao[b].mingzi) {
            ShowMessage(s, "已放入同类物品！");
            return;
        }
    }
    for (size_t j = 0; j < N; ++j) {
        if (!inputs[j].empty()) continue;
        inputs[j] = s.inventory.beibao[b];
        counts[j] = s.inventory.beibao_count[b];
        ClearBackpackSlot(s, i);
        s.touch(dirty::kWorkbench);
        return;
    }
}

void PutIntoLuckySlot(GameState& s, int i) {
    const auto b = static_cast<size_t>(i);
    if (s.workbench.xingyunshi.empty()) {
        s.workbench.xingyunshi = s.inventory.beibao[b];
        s.workbench.xingyunshi_count = s.inventory.beibao_count[b];
        ClearBackpackSlot(s, i);
    } else if (s.workbench.xingyunshi.mingzi == s.inventory.beibao[b].mingzi) {
        MergeOnto(s, s.workbench.xingyunshi_count, i);
    } else {
        ShowMessage(s, "已有其他种类幸运石！");
        return;
    }
    s.touch(dirty::kWorkbench);
}

}  // namespace

void UseSelectedItem(GameState& s) {
    const auto selected = TakeMenuSlot(s);
    if (!selected) return;
    const int i = *selected;
    const auto b = static_cast<size_t>(i);
    const ItemRecord& item = s.inventory.beibao[b];
    const std::string_view name = item.mingzi;

    if (item.is_equipment) {
        PutIntoEnhanceSlot(s, i);
        return;
    }
    if (name == "体力药剂") {
        DrinkStaminaPotion(s, i);
        return;
    }
    if (name == "一罐金币") {
        const float count = s.inventory.beibao_count[b];
        s.character.jinbi += kGoldPerJar * count;
        ClearBackpackSlot(s, i);
        s.touch(dirty::kStats);
        ShowMessage(s, "获得" + WholeText(std::floor(static_cast<double>(kGoldPerJar * count))) + "金币");
        return;
    }
    if (auto skill = SkillIndex(name)) {
        ReadSkillBook(s, *skill, i);
        return;
    }
    for (size_t a = 0; a < kIdlePotions.size(); ++a) {
        if (OneOf(kIdlePotions[a], name)) {
            PutIntoIdlePotionSlot(s, a, i);
            return;
        }
    }
    if (OneOf(kPlants, name)) {
        PutIntoCraftingInput(s, s.workbench.zhiyao, s.workbench.zhiyao_count, i);
        return;
    }
    if (OneOf(kOresAndAnimals, name)) {
        PutIntoCraftingInput(s, s.workbench.zhizhuang, s.workbench.zhizhuang_count, i);
        return;
    }
    for (const Fruit& fruit : kFruits) {
        if (fruit.name == name) {
            s.character.*fruit.primary += 1;
            RecomputeStats(s);
            UseOneUnit(s, i);
            s.touch(dirty::kStats);
            return;
        }
    }
    if (OneOf(kLuckyStones, name)) PutIntoLuckySlot(s, i);
}

}  // namespace mochuan
