/*
 * Holds the constexpr catalogue of non-equipment items, one ItemInfo per ItemId at the index equal
 * to its id. The hand-written rows fill ids 0..63, then sixteen skill book rows are generated from
 * kSkillNames for ids 64..79. Compile-time checks reject a table whose rows are out of id order,
 * have an empty name, or whose use amounts disagree with their roles, so the lookups below can
 * index by id directly. Names are resolved through a NameTable built on first use, and roles, book
 * skills and pictures are all read from the row.
 */
#include "core/items.h"

#include <array>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/item_picture.h"
#include "core/name_table.h"

namespace mochuan {
namespace {

using enum ItemId;
using enum ItemRole;
constexpr Quality kPutong = Quality::Putong, kJingliang = Quality::Jingliang, kWanmei = Quality::Wanmei,
                  kChuanshuo = Quality::Chuanshuo, kShenhua = Quality::Shenhua;
// The leixing words of the hand-written rows; each is one of kStackKindWords, which is what makes
// ItemPicture name these pictures after the item.
constexpr std::string_view kSundry = "杂物", kPotion = "药剂", kPlant = "植物", kOre = "矿石",
                           kAnimal = "动物";

// clang-format off
constexpr std::array<ItemInfo, static_cast<size_t>(kFirstSkillBook)> kRowsBeforeBooks = {{
    {FubenTiaozhanjuan, "副本挑战卷", kSundry, kWanmei, 1, 10, Sundry, "挑战副本必备物品。"},
    {BossTiaozhanjuan, "BOSS挑战卷", kSundry, kChuanshuo, 1, 10, Sundry, "挑战BOOS必备物品。"},
    {YiguanJinbi, "一罐金币", kSundry, kJingliang, 1, 10, {GoldJar, 1000},
     "这下发财了，里面放着1000个金币。双击单个使用，右键批量使用。"},
    {TiliYaoji, "体力药剂", kPotion, kWanmei, 1, 10, {Stamina, 4}, "喝下后能恢复4点体力。右键使用。"},
    {DijiShengmingYaoji, "低级生命药剂", kPotion, kPutong, 1, 10, {HpPotion, 0.1},
     "使用后增加人物10%的生命。双击直接消耗，右键点击使用放入药剂栏。"},
    {ZhongjiShengmingYaoji, "中级生命药剂", kPotion, kJingliang, 40, 15, {HpPotion, 0.2},
     "使用后增加人物20%的生命。双击直接消耗，右键点击使用放入药剂栏。"},
    {GaojiShengmingYaoji, "高级生命药剂", kPotion, kWanmei, 60, 20, {HpPotion, 0.3},
     "使用后增加人物30%的生命。双击直接消耗，右键点击使用放入药剂栏。"},
    {DijiGongjiYaoji, "低级攻击药剂", kPotion, kPutong, 1, 10, {AttackPotion, 1.1},
     "使用后增加人物10%的攻击伤害。右键点击使用放入药剂栏。"},
    {ZhongjiGongjiYaoji, "中级攻击药剂", kPotion, kJingliang, 40, 15, {AttackPotion, 1.2},
     "使用后增加人物20%的攻击伤害。右键点击使用放入药剂栏。"},
    {GaojiGongjiYaoji, "高级攻击药剂", kPotion, kWanmei, 60, 20, {AttackPotion, 1.3},
     "使用后增加人物30%的攻击伤害。右键点击使用放入药剂栏。"},
    {DijiFangyuYaoji, "低级防御药剂", kPotion, kPutong, 1, 10, {DefencePotion, 0.9},
     "使用后减少人物10%受到的伤害。右键点击使用放入药剂栏。"},
    {ZhongjiFangyuYaoji, "中级防御药剂", kPotion, kJingliang, 40, 15, {DefencePotion, 0.8},
     "使用后减少人物20%受到的伤害。右键点击使用放入药剂栏。"},
    {GaojiFangyuYaoji, "高级防御药剂", kPotion, kWanmei, 60, 20, {DefencePotion, 0.7},
     "使用后减少人物30%受到的伤害。右键点击使用放入药剂栏。"},
    {DijiJingyanYaoji, "低级经验药剂", kPotion, kPutong, 1, 10, {ExpPotion, 1.1},
     "胜利后增加人物10%的经验获得。右键点击使用放入药剂栏。"},
    {ZhongjiJingyanYaoji, "中级经验药剂", kPotion, kJingliang, 40, 15, {ExpPotion, 1.2},
     "胜利后增加人物20%的经验获得。右键点击使用放入药剂栏。"},
    {GaojiJingyanYaoji, "高级经验药剂", kPotion, kWanmei, 60, 20, {ExpPotion, 1.3},
     "胜利后增加人物30%的经验获得。右键点击使用放入药剂栏。"},
    {Xiaomai, "小麦", kPlant, kPutong, 15, 5, Plant, "制作："},
    {Shengjiang, "生姜", kPlant, kPutong, 15, 5, Plant, "制作："},
    {Tudou, "土豆", kPlant, kPutong, 15, 5, Plant, "制作："},
    {Taozi, "桃子", kPlant, kJingliang, 30, 10, Plant, "制作："},
    {Pingguo, "苹果", kPlant, kJingliang, 30, 10, Plant, "制作："},
    {Xigua, "西瓜", kPlant, kJingliang, 30, 10, Plant, "制作："},
    {Mangguo, "芒果", kPlant, kWanmei, 45, 15, Plant, "制作："},
    {Xiangjiao, "香蕉", kPlant, kWanmei, 45, 15, Plant, "制作："},
    {Putao, "葡萄", kPlant, kWanmei, 45, 15, Plant, "制作："},
    {Hamigua, "哈密瓜", kPlant, kChuanshuo, 60, 20, Plant, "制作："},
    {Mihoutao, "猕猴桃", kPlant, kChuanshuo, 60, 20, Plant, "制作："},
    {Songzi, "松子", kPlant, kChuanshuo, 60, 20, Plant, "制作："},
    {MinjieGuoshi, "敏捷果实", kPlant, kShenhua, 1, 50, {Fruit, 1, &Character::minjie}, ""},
    {ZhaojiaGuoshi, "招架果实", kPlant, kShenhua, 1, 50, {Fruit, 1, &Character::zhaojia}, ""},
    {NeiliGuoshi, "内力果实", kPlant, kShenhua, 1, 50, {Fruit, 1, &Character::neili}, ""},
    {TizhiGuoshi, "体质果实", kPlant, kShenhua, 1, 50, {Fruit, 1, &Character::tizhi}, ""},
    {DijiQianghuashi, "低级强化石", kOre, kJingliang, 1, 20, Sundry, "用于装备0-2星强化。放入背包，强化时自动消耗。"},
    {ZhongjiQianghuashi, "中级强化石", kOre, kWanmei, 1, 40, Sundry, "用于装备3-5星强化。放入背包，强化时自动消耗。"},
    {GaojiQianghuashi, "高级强化石", kOre, kChuanshuo, 1, 50, Sundry, "用于装备6-8星强化。放入背包，强化时自动消耗。"},
    {DijiXingyunshi, "低级幸运石", kOre, kJingliang, 30, 100, {LuckyStone, 3}, "右键放入幸运石栏，强化时可增加3%成功率。"},
    {ZhongjiXingyunshi, "中级幸运石", kOre, kWanmei, 60, 150, {LuckyStone, 6}, "右键放入幸运石栏，强化时可增加6%成功率。"},
    {GaojiXingyunshi, "高级幸运石", kOre, kChuanshuo, 90, 200, {LuckyStone, 9}, "右键放入幸运石栏，强化时可增加9%成功率。"},
    {Jingtiekuang, "精铁矿", kOre, kPutong, 30, 5, EquipMaterial, "制作30-49级装备：", true},
    {Qianxikuang, "铅锡矿", kOre, kPutong, 30, 5, EquipMaterial, "制作30-49级装备：", true},
    {Jingjinkuang, "精金矿", kOre, kPutong, 30, 5, EquipMaterial, "制作30-49级装备：", true},
    {Shuiyinkuang, "水银矿", kOre, kJingliang, 50, 10, EquipMaterial, "制作50-69级装备：", true},
    {Huangjingkuang, "黄晶矿", kOre, kJingliang, 50, 10, EquipMaterial, "制作50-69级装备：", true},
    {Zijingkuang, "紫晶矿", kOre, kJingliang, 50, 10, EquipMaterial, "制作50-69级装备：", true},
    {Feicuikuang, "翡翠矿", kOre, kWanmei, 70, 15, EquipMaterial, "制作70-89级装备：", true},
    {Lanbaoshi, "蓝宝石", kOre, kWanmei, 70, 15, EquipMaterial, "制作70-89级装备："},
    {Hupokuang, "琥珀矿", kOre, kWanmei, 70, 15, EquipMaterial, "制作70-89级装备：", true},
    {Tianwaishi, "天外石", kOre, kChuanshuo, 90, 20, EquipMaterial, "制作90级以上装备：", true},
    {Kongjingshi, "空晶石", kOre, kChuanshuo, 90, 20, EquipMaterial, "制作90级以上装备：", true},
    {Kongqueshi, "孔雀石", kOre, kChuanshuo, 90, 20, EquipMaterial, "制作90级以上装备："},
    {Feikuangshi, "废矿石", kOre, kPutong, 30, 2, Sundry, "采矿的副产品，可以卖了换钱哦。"},
    {Ji, "鸡", kAnimal, kPutong, 30, 50, EquipMaterial, "皮毛制作30-49级装备："},
    {Niu, "牛", kAnimal, kPutong, 30, 50, EquipMaterial, "皮毛制作30-49级装备："},
    {Yang, "羊", kAnimal, kPutong, 30, 50, EquipMaterial, "皮毛制作30-49级装备："},
    {Wugui, "乌龟", kAnimal, kJingliang, 50, 100, EquipMaterial, "皮毛制作50-69级装备："},
    {Chuanshanjia, "穿山甲", kAnimal, kJingliang, 50, 100, EquipMaterial, "皮毛制作50-69级装备："},
    {Daxiang, "大象", kAnimal, kJingliang, 50, 100, EquipMaterial, "皮毛制作50-69级装备："},
    {Xiniu, "犀牛", kAnimal, kWanmei, 70, 250, EquipMaterial, "皮毛制作70-89级装备："},
    {Lu, "鹿", kAnimal, kWanmei, 70, 250, EquipMaterial, "皮毛制作70-89级装备："},
    {Zongxiong, "棕熊", kAnimal, kWanmei, 70, 250, EquipMaterial, "皮毛制作70-89级装备："},
    {Yangtuo, "羊驼", kAnimal, kChuanshuo, 90, 400, EquipMaterial, "皮毛制作90级以上装备："},
    {Dujiaoshou, "独角兽", kAnimal, kChuanshuo, 90, 400, EquipMaterial, "皮毛制作90级以上装备："},
    {Qilin, "麒麟", kAnimal, kChuanshuo, 90, 400, EquipMaterial, "皮毛制作90级以上装备："},
    {Toujinshu, "偷金鼠", kAnimal, kChuanshuo, 30, 10000, Sundry,
     "饲养时无意中发现的一个奇怪的小老鼠，它居然偷来了金子。右键卖掉换钱。"},
}};
// clang-format on

// The sixteen books share one row but for the id and the name, which are the skill's.
constexpr std::array<ItemInfo, kItemCount> kItems = [] {
    // Value-initialised so the lambda stays constexpr; every slot is overwritten below, and a slot
    // left over would fail RowsInIdOrder.
    std::array<ItemInfo, kItemCount> items{};
    for (size_t i = 0; i < kRowsBeforeBooks.size(); ++i) items[i] = kRowsBeforeBooks[i];
    // Book k goes to index 64 + k and gets SkillBookOf(k) as its id, so the two agree: k = 15
    // lands at 79, Nufachongguan. Its text stays empty because Description writes a book's text
    // from its name.
    for (size_t k = 0; k < kSkillNames.size(); ++k) {
        items[kRowsBeforeBooks.size() + k] = {
            SkillBookOf(k), kSkillNames[k], kSkillBookKind, kWanmei, 1, 1000, SkillBook, ""};
    }
    return items;
}();

// A row left out of the brace list becomes a value-initialised ItemInfo with id 0 and an empty
// name, and a row moved out of place sits at an index that differs from its id; either fails the
// static_assert.
constexpr bool RowsInIdOrder() {
    for (size_t i = 0; i < kItems.size(); ++i) {
        if (static_cast<size_t>(kItems[i].id) != i || kItems[i].name.empty()) return false;
    }
    return true;
}
static_assert(RowsInIdOrder(), "every item's row sits at its id");
// The skill names must match the number of book ids, 80 - 64 = 16.
static_assert(kSkillNames.size() == kItemCount - static_cast<size_t>(kFirstSkillBook));

// A use with an amount has it in its row; a fruit names its primary.
constexpr bool AmountsWhereUsed() {
    for (const ItemInfo& item : kItems) {
        const ItemUse& use = item.use;
        // The counted roles are gold jar, stamina, fruit, lucky stone and the four idle potions.
        // Each must carry a nonzero amount and every other role zero, and fruits, and only fruits,
        // point at a Character field. A row written {HpPotion} without 0.1 fails, as would a Plant
        // given an amount.
        const bool counted = use.role == GoldJar || use.role == Stamina || use.role == Fruit ||
                             use.role == LuckyStone || IdlePotionSlot(use.role).has_value();
        if (counted != (use.amount != 0) || (use.role == Fruit) != (use.raises != nullptr)) return false;
    }
    return true;
}
static_assert(AmountsWhereUsed(), "every item whose use has an amount states it in its row");

}  // namespace

// Indexes the table directly, so id must be an enumerator below kItemCount; the static_asserts
// above make the row at that index the item itself.
const ItemInfo& Item(ItemId id) {
    return kItems[static_cast<size_t>(id)];
}

std::string_view ItemName(ItemId id) {
    return Item(id).name;
}

std::optional<ItemId> ItemIdOf(std::string_view name) {
    // Built once: drops, harvests and crafting ask by the thousand.
    static const NameTable<ItemId> kIndex = [] {
        std::vector<std::pair<std::string_view, ItemId>> names;
        for (const ItemInfo& item : kItems) names.emplace_back(item.name, item.id);
        return NameTable<ItemId>(names);
    }();
    const ItemId* found = kIndex.Find(name);
    // Equipment names and any other unknown name end here.
    if (!found) return std::nullopt;
    return *found;
}

ItemRole RoleOf(const ItemRecord& record) {
    const auto id = ItemIdOf(record);
    // Records whose name is not in the catalogue, such as equipment, fall back to Sundry.
    return id ? Item(*id).use.role : ItemRole::Sundry;
}

std::optional<int> BookSkill(ItemId id) {
    // Books are the last ids, so any id from kFirstSkillBook up is one; Nufachongguan, id 79,
    // gives skill 15.
    if (id < kFirstSkillBook) return std::nullopt;
    return static_cast<int>(id) - static_cast<int>(kFirstSkillBook);
}

std::string ItemPicture(ItemId id) {
    const ItemInfo& item = Item(id);
    // Passes false for equipment, so a stack kind gives \pic\item\<kind>\<name>.jpg, for example
    // 药剂 and 体力药剂, and a book of kind 技能书 gives its skill's picture.
    return ItemPicturePath(false, item.leixing, item.name, item.dengji);
}

}  // namespace mochuan
