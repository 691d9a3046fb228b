#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "core/item_catalogue.h"
#include "core/items.h"
#include "core/kinds.h"

namespace mochuan {
namespace {

TEST(BuildItemRecord, RowsOfTheCatalogue) {
    struct Case {
        const char* name;
        const char* leixing;
        const char* pinzhi;
        uint8_t dengji;
        float jiage;
    };
    const Case cases[] = {
        {"高级幸运石", "矿石", "传说", 90, 200}, {"副本挑战卷", "杂物", "完美", 1, 10},
        {"BOSS挑战卷", "杂物", "传说", 1, 10},   {"中级生命药剂", "药剂", "精良", 40, 15},
        {"松子", "植物", "传说", 60, 20},        {"体质果实", "植物", "神话", 1, 50},
        {"琥珀矿", "矿石", "完美", 70, 15},      {"废矿石", "矿石", "普通", 30, 2},
        {"偷金鼠", "动物", "传说", 30, 10000},   {"鹿", "动物", "完美", 70, 250},
    };
    for (const Case& c : cases) {
        const ItemRecord r = BuildItemRecord(c.name);
        EXPECT_EQ(r.mingzi, c.name);
        EXPECT_EQ(r.leixing, c.leixing) << c.name;
        EXPECT_EQ(r.pinzhi, c.pinzhi) << c.name;
        EXPECT_EQ(r.dengji, c.dengji) << c.name;
        EXPECT_EQ(r.jiage, c.jiage) << c.name;
        EXPECT_FALSE(r.is_equipment);
        EXPECT_FALSE(r.miaoshu.empty()) << c.name;
    }
}

TEST(BuildItemRecord, DescriptionsCarryRecipesAndNames) {
    EXPECT_EQ(
        BuildItemRecord("小麦").miaoshu,
        "制作：\n小麦+生姜+土豆=低级生命药剂\n小麦+桃子+哈密瓜=低级攻击药剂\n小麦+芒果+哈密瓜=中级攻击药剂");
    // A plant lists its recipes by the potion they make, not in the order crafting tries them.
    EXPECT_EQ(
        BuildItemRecord("桃子").miaoshu,
        "制作：\n桃子+苹果+西瓜=中级生命药剂\n小麦+桃子+哈密瓜=低级攻击药剂\n桃子+芒果+哈密瓜=高级攻击药剂");
    // An ore lists its pairs by their materials; 蓝宝石 keeps its last character, the other ores do not.
    EXPECT_EQ(BuildItemRecord("水银矿").miaoshu,
              "制作50-69级装备：\n水银+黄晶+紫晶=武器\n水银+黄晶=项链\n水银+紫晶=戒指");
    EXPECT_EQ(BuildItemRecord("紫晶矿").miaoshu,
              "制作50-69级装备：\n水银+黄晶+紫晶=武器\n水银+紫晶=戒指\n黄晶+紫晶=手镯");
    EXPECT_EQ(BuildItemRecord("琥珀矿").miaoshu,
              "制作70-89级装备：\n翡翠+蓝宝石+琥珀=武器\n翡翠+琥珀=戒指\n蓝宝石+琥珀=手镯");
    EXPECT_EQ(BuildItemRecord("麒麟").miaoshu,
              "皮毛制作90级以上装备：\n羊驼+独角兽+麒麟=衣服\n羊驼+麒麟=护腿\n独角兽+麒麟=鞋子");
    EXPECT_EQ(BuildItemRecord("招架果实").miaoshu,
              "江湖传说中的奇异果实，可遇而不可求，吃掉后增加1点招架属性，请细嚼慢咽。右键使用。");
    for (std::string_view skill : kSkillNames) {
        const ItemRecord book = BuildItemRecord(skill);
        EXPECT_EQ(book.leixing, "技能书");
        EXPECT_EQ(book.pinzhi, "完美");
        EXPECT_EQ(book.jiage, 1000);
        EXPECT_NE(book.miaoshu.find("“" + std::string(skill) + "”"), std::string::npos) << skill;
    }
}

// Every item is found by its name and only by it, so a record's stored name tells its item.
TEST(BuildItemRecord, EveryItemIsFoundByItsName) {
    for (size_t i = 0; i < kItemCount; ++i) {
        const auto id = static_cast<ItemId>(i);
        SCOPED_TRACE(std::string(ItemName(id)));
        EXPECT_EQ(ItemIdOf(ItemName(id)), id);
        const ItemRecord r = BuildItemRecord(id);
        EXPECT_EQ(r, BuildItemRecord(ItemName(id)));
        EXPECT_EQ(ItemIdOf(r), id);
        EXPECT_FALSE(ItemPicture(id).empty());
    }
    EXPECT_EQ(BookSkill(SkillBookOf(11)), 11);
    EXPECT_EQ(ItemName(SkillBookOf(11)), kSkillNames[11]);
    EXPECT_EQ(ItemIdOf("屠龙刀"), std::nullopt);
}

TEST(BuildItemRecord, UnknownNameGivesOnlyTheName) {
    ItemRecord expected;
    expected.mingzi = "屠龙刀";
    EXPECT_EQ(BuildItemRecord("屠龙刀"), expected);
    EXPECT_EQ(BuildItemRecord(""), ItemRecord{});
}

TEST(SameName, IsTheEqualityOfTheNames) {
    // Lengths apart, the first eight bytes apart, only the bytes after them apart, and names too short to
    // have eight.
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {"低级生命药剂", "低级生命药剂"},
        {"低级生命药剂", "低级生命药"},
        {"低级生命药剂", "中级生命药剂"},
        {"低级生命药剂", "低级生命药水"},
        {"小麦", "小麦"},
        {"小麦", "生姜"},
        {"", ""},
        {"", "小麦"},
    };
    for (const auto& [a, b] : pairs) EXPECT_EQ(SameName(a, b), a == b) << a << " " << b;
}

}  // namespace
}  // namespace mochuan
