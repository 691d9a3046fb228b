// The game's items that are not equipment, by identity: one row an item, its name written only there.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/kinds.h"
#include "core/records.h"

namespace mochuan {

/// Every catalogue item; the value is the item's row in the table. Skill books come last, in skill order,
/// and are named after their skills.
// clang-format off
enum class ItemId : uint8_t {
    FubenTiaozhanjuan, BossTiaozhanjuan, YiguanJinbi, TiliYaoji,
    DijiShengmingYaoji, ZhongjiShengmingYaoji, GaojiShengmingYaoji,
    DijiGongjiYaoji, ZhongjiGongjiYaoji, GaojiGongjiYaoji,
    DijiFangyuYaoji, ZhongjiFangyuYaoji, GaojiFangyuYaoji,
    DijiJingyanYaoji, ZhongjiJingyanYaoji, GaojiJingyanYaoji,
    Xiaomai, Shengjiang, Tudou, Taozi, Pingguo, Xigua, Mangguo, Xiangjiao, Putao, Hamigua, Mihoutao, Songzi,
    MinjieGuoshi, ZhaojiaGuoshi, NeiliGuoshi, TizhiGuoshi,
    DijiQianghuashi, ZhongjiQianghuashi, GaojiQianghuashi,
    DijiXingyunshi, ZhongjiXingyunshi, GaojiXingyunshi,
    Jingtiekuang, Qianxikuang, Jingjinkuang, Shuiyinkuang, Huangjingkuang, Zijingkuang,
    Feicuikuang, Lanbaoshi, Hupokuang, Tianwaishi, Kongjingshi, Kongqueshi,
    Feikuangshi,
    Ji, Niu, Yang, Wugui, Chuanshanjia, Daxiang, Xiniu, Lu, Zongxiong, Yangtuo, Dujiaoshou, Qilin,
    Toujinshu,
    Turuqilai, Yushiyoufei, Liuyunhuifeng, Qianzhuannuoyi, Lipihuashan, Tongtoutiedun, Zizaiwoxin,
    Yudiqianjun, Jindaokuaizhan, Yongguansihai, Qijuetianxia, Genguwushuang, Shuihuoburong, Biechuxincai,
    Youdefangshi, Nufachongguan,
};
// clang-format on

inline constexpr size_t kItemCount = static_cast<size_t>(ItemId::Nufachongguan) + 1;
inline constexpr ItemId kFirstSkillBook = ItemId::Turuqilai;

/// The four fruits, in the order a draw among them picks them.
inline constexpr std::array<ItemId, 4> kFruits = {ItemId::MinjieGuoshi, ItemId::ZhaojiaGuoshi,
                                                  ItemId::NeiliGuoshi, ItemId::TizhiGuoshi};

struct Character;

/// What using an item does, and what it is made into. The four idle potions are in idle-slot order. Each
/// role has its row of uses in `item_use/use_item.cpp`, checked to be there for every role up to `Count`.
enum class ItemRole : uint8_t {
    Sundry,         // tickets, enhancement stones, by-products: nothing to use
    Stamina,        // restores stamina
    GoldJar,        // opens into gold
    HpPotion,       // idle slot 0
    AttackPotion,   // idle slot 1
    DefencePotion,  // idle slot 2
    ExpPotion,      // idle slot 3
    Plant,          // potion-crafting input
    EquipMaterial,  // ore or animal, equipment-crafting input
    Fruit,          // raises a primary
    LuckyStone,     // goes to the lucky-stone slot
    SkillBook,
    Count  // not a role: the number of roles
};

inline constexpr size_t kItemRoleCount = static_cast<size_t>(ItemRole::Count);

/// An item's role and how much one unit of it does. A row writes a bare role for an item whose use has no
/// amount, as `{HpPotion, 0.1}` or `{Fruit, 1, &Character::minjie}` otherwise.
struct ItemUse {
    ItemRole role = ItemRole::Sundry;
    /// HP potion: the share of the maximum HP restored; attack and experience potion: the factor of the
    /// damage dealt or the experience won; defence potion: the factor of the damage taken; stamina: the
    /// points restored; gold jar: the gold inside; fruit: the points added to `raises`; lucky stone: the
    /// percentage points added to an enhancement's chance.
    double amount = 0;
    float Character::*raises = nullptr;  // a fruit's primary

    constexpr ItemUse() = default;
    constexpr ItemUse(ItemRole r, double a = 0, float Character::*p = nullptr)  // NOLINT: rows write a role
        : role(r), amount(a), raises(p) {}
};

/// One catalogue item. A plant's, ore's or animal's description is a heading followed by the recipes that
/// use it; a fruit's and a book's are written around their names.
struct ItemInfo {
    ItemId id;
    std::string_view name;
    std::string_view leixing;
    Quality pinzhi;
    uint8_t dengji;
    float jiage;  // sell value per unit
    ItemUse use;
    std::string_view text;  // the description, or a material's recipe heading
    /// In recipe lines an ore is written without its last character (精铁矿 is 精铁).
    bool short_in_recipes = false;
};

/// The row of an item.
const ItemInfo& Item(ItemId id);

/// The item's name, which is what records store as `mingzi`.
std::string_view ItemName(ItemId id);

/// The item of that name; none for equipment and for names outside the catalogue.
std::optional<ItemId> ItemIdOf(std::string_view name);

/// The item a record holds, by its stored name.
inline std::optional<ItemId> ItemIdOf(const ItemRecord& record) {
    return ItemIdOf(std::string_view(record.mingzi));
}

/// `a == b` for the short names that records store: their first eight bytes are held against each other
/// first, which tells most names of one length apart without a call to compare the rest. The backpack is
/// searched by name at every drop.
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() >= 8) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data(), 8);
        std::memcpy(&y, b.data(), 8);
        if (x != y) return false;
    }
    return a == b;
}

/// Whether the record holds that item: the stored name is the item's name.
inline bool IsItem(const ItemRecord& record, ItemId id) {
    return SameName(record.mingzi, ItemName(id));
}

/// The role of the item a record holds; Sundry for anything outside the catalogue.
ItemRole RoleOf(const ItemRecord& record);

/// The idle potion slot 0..3 of a potion role.
constexpr std::optional<size_t> IdlePotionSlot(ItemRole role) {
    if (role < ItemRole::HpPotion || role > ItemRole::ExpPotion) return std::nullopt;
    return static_cast<size_t>(role) - static_cast<size_t>(ItemRole::HpPotion);
}

/// The book of skill `index` 0..15, and the skill of a book.
constexpr ItemId SkillBookOf(size_t index) {
    return static_cast<ItemId>(static_cast<size_t>(kFirstSkillBook) + index);
}
std::optional<int> BookSkill(ItemId id);

/// The picture of an item, as `ItemPicturePath` names it.
std::string ItemPicture(ItemId id);

}  // namespace mochuan
