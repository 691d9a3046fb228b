/*
 * Tests how item cards are built from an ItemRecord. BuildEquipmentCard fills a three-row main
 * block chosen by leixing, then up to kCardExtraRows further bonus rows in a fixed list order that
 * leaves out the main stats. It also sets the stars, the price text (which depends on the
 * CardPlace) and a quality colour; BuildItemCard covers items that are not equipment. Main rows
 * truncate their values, so 120.7 shows as 120. WithEveryBonus gives each bonus a distinct value,
 * so a row that reads the wrong field shows the wrong number.
 */
#include "inventory/item_card.h"

#include <gtest/gtest.h>

namespace mochuan {
namespace {

// Only kind, flag, name, quality and level 15 are set. Every bonus keeps its default, so only the
// fields a test sets produce extra rows.
ItemRecord Equipment(std::string leixing, std::string pinzhi = "精良") {
    ItemRecord r;
    r.leixing = std::move(leixing);
    r.is_equipment = true;
    r.mingzi = "测试装备";
    r.pinzhi = std::move(pinzhi);
    r.dengji = 15;
    return r;
}

// A necklace has one main stat, 命中, in the middle row with blank rows on either side. 命中 is then
// left out of the extra rows, which leaves 敏捷 and 生命.
TEST(ItemCard, NecklaceShowsHitAsMainStatAndNotAgainAmongBonuses) {
    ItemRecord r = Equipment("项链");
    r.mingzhong = 120.7f;
    r.minjie = 5;
    r.shengming = 300;
    const ItemCardView v = BuildEquipmentCard(r, CardPlace::Backpack);
    ASSERT_TRUE(v.main.has_value());
    EXPECT_EQ((*v.main)[0], (CardRow{"", ""}));
    EXPECT_EQ((*v.main)[1], (CardRow{"命中", "120"}));
    EXPECT_EQ((*v.main)[2], (CardRow{"", ""}));
    ASSERT_EQ(v.extra.size(), 2u);
    EXPECT_EQ(v.extra[0], (CardRow{"敏捷", "5"}));
    EXPECT_EQ(v.extra[1], (CardRow{"生命", "300"}));
    EXPECT_EQ(v.picture, "\\pic\\item\\项链\\10.jpg");
}

// Ten bonuses besides 普攻 are set, but only seven rows show, taken in list order. 外攻 is zero here
// and still appears in the main block as "0", while the extras skip zero fields.
TEST(ItemCard, WeaponListsOnlyTheFirstSevenFurtherBonusesInListOrder) {
    ItemRecord r = Equipment("武器");
    r.pugong = 50;  // main stats are not repeated below
    r.zhaojia = 1, r.neili = 2, r.tizhi = 3, r.minjie = 4, r.mingzhong = 5;
    r.baoji = 6, r.baoshang = 7, r.pufang = 8, r.shanbi = 9, r.shengming = 10;
    const ItemCardView v = BuildEquipmentCard(r, CardPlace::Backpack);
    const std::vector<CardRow> expected = {{"招架", "1"}, {"内力", "2"}, {"体质", "3"}, {"敏捷", "4"},
                                           {"命中", "5"}, {"暴击", "6"}, {"暴伤", "7"}};
    EXPECT_EQ(v.extra, expected);
    EXPECT_EQ((*v.main)[0], (CardRow{"普攻", "50"}));
    EXPECT_EQ((*v.main)[1], (CardRow{"外攻", "0"}));
}

// Every bonus at a different value, so that a row showing the wrong field shows the wrong number.
ItemRecord WithEveryBonus(std::string leixing) {
    ItemRecord r = Equipment(std::move(leixing));
    r.shengming = 101, r.zhaojia = 102, r.neili = 103, r.tizhi = 104, r.minjie = 105, r.pugong = 106;
    r.waigong = 107, r.neigong = 108, r.mingzhong = 109, r.baoji = 110, r.baoshang = 111, r.pufang = 112;
    r.waifang = 113, r.neifang = 114, r.shanbi = 115, r.kangbao = 116, r.jianshang = 117;
    return r;
}

// Each kind gets the same record with every bonus set. 武器 and 衣服 fill all three main rows; the
// other kinds fill only the middle row and leave the outer rows blank.
TEST(ItemCard, MainStatsOfEveryKind) {
    struct Case {
        const char* leixing;
        std::array<CardRow, 3> main;
    };
    const Case cases[] = {
        {"武器", {{{"普攻", "106"}, {"外攻", "107"}, {"内攻", "108"}}}},
        {"衣服", {{{"普防", "112"}, {"外防", "113"}, {"内防", "114"}}}},
        {"项链", {{{"", ""}, {"命中", "109"}, {"", ""}}}},
        {"手镯", {{{"", ""}, {"暴击", "110"}, {"", ""}}}},
        {"戒指", {{{"", ""}, {"暴伤", "111"}, {"", ""}}}},
        {"头盔", {{{"", ""}, {"抗暴", "116"}, {"", ""}}}},
        {"护腿", {{{"", ""}, {"减伤", "117"}, {"", ""}}}},
        {"鞋子", {{{"", ""}, {"闪避", "115"}, {"", ""}}}},
    };
    for (const Case& c : cases) {
        const ItemCardView v = BuildEquipmentCard(WithEveryBonus(c.leixing), CardPlace::Backpack);
        ASSERT_TRUE(v.main.has_value()) << c.leixing;
        EXPECT_EQ(*v.main, c.main) << c.leixing;
    }
}

// The seventeen further bonuses in list order, seven rows at a time from each starting entry.
TEST(ItemCard, FurtherBonusListInOrderWithItsWords) {
    // Pairs the word a row shows with a pointer to the field that row reads, listed in the order
    // the extra rows follow.
    struct Entry {
        const char* word;
        float ItemRecord::*field;
    };
    const Entry list[] = {
        {"招架", &ItemRecord::zhaojia},   {"内力", &ItemRecord::neili},     {"体质", &ItemRecord::tizhi},
        {"敏捷", &ItemRecord::minjie},    {"普攻", &ItemRecord::pugong},    {"外攻", &ItemRecord::waigong},
        {"内攻", &ItemRecord::neigong},   {"命中", &ItemRecord::mingzhong}, {"暴击", &ItemRecord::baoji},
        {"暴伤", &ItemRecord::baoshang},  {"普防", &ItemRecord::pufang},    {"外防", &ItemRecord::waifang},
        {"内防", &ItemRecord::neifang},   {"闪避", &ItemRecord::shanbi},    {"抗暴", &ItemRecord::kangbao},
        {"减伤", &ItemRecord::jianshang}, {"生命", &ItemRecord::shengming},
    };
    // For each starting entry, the fields from that entry onward are set to their index plus one,
    // and expected keeps the first kCardExtraRows of them. Starting at 0, the rows are entries 0
    // to 6; starting at 15, only 减伤 and 生命 remain.
    for (size_t first = 0; first < std::size(list); ++first) {
        // A kind without main stats, so that every entry may show.
        ItemRecord r = Equipment("号令");
        std::vector<CardRow> expected;
        for (size_t e = first; e < std::size(list); ++e) {
            r.*list[e].field = static_cast<float>(e + 1);
            if (expected.size() < kCardExtraRows) expected.push_back({list[e].word, std::to_string(e + 1)});
        }
        EXPECT_EQ(BuildEquipmentCard(r, CardPlace::Backpack).extra, expected) << "from entry " << first;
    }
}

TEST(ItemCard, UnknownKindKeepsTheShownMainStatsAndSkipsThem) {
    ItemRecord r = Equipment("号令");
    r.pugong = 7;
    r.neili = 3;
    // The third argument passes 普攻, 外攻 and 内攻 as main stats already shown. An unknown kind gets no
    // main block, yet 普攻 is still kept out of the extras, which leaves only 内力.
    const ItemCardView v = BuildEquipmentCard(r, CardPlace::Backpack, {"普攻", "外攻", "内攻"});
    EXPECT_FALSE(v.main.has_value());
    ASSERT_EQ(v.extra.size(), 1u);
    EXPECT_EQ(v.extra[0], (CardRow{"内力", "3"}));
}

TEST(ItemCard, StarRowsForEveryLevelAndNoneOutsideTheRange) {
    EXPECT_EQ(StarRow(0), "☆☆☆☆☆☆☆☆☆");
    EXPECT_EQ(StarRow(3), "★★★☆☆☆☆☆☆");
    EXPECT_EQ(StarRow(9), "★★★★★★★★★");
    EXPECT_EQ(StarRow(10), "");
    EXPECT_EQ(StarRow(2.5f), "");
    ItemRecord r = Equipment("戒指");
    r.qianghua = 10;
    // Stars show only on the WornSlot card. A qianghua of 10 still draws nine full stars there,
    // and ClampWornStars lowers it to 9 without changing the row.
    EXPECT_FALSE(BuildEquipmentCard(r, CardPlace::Backpack).stars.has_value());
    EXPECT_EQ(BuildEquipmentCard(r, CardPlace::WornSlot).stars, std::optional<std::string>("★★★★★★★★★"));
    ClampWornStars(r);
    EXPECT_EQ(r.qianghua, 9);
    EXPECT_EQ(BuildEquipmentCard(r, CardPlace::WornSlot).stars, std::optional<std::string>("★★★★★★★★★"));
}

TEST(ItemCard, PriceIsWrittenAsEachPlaceWritesIt) {
    struct Case {
        float jiage;
        CardPlace place;
        const char* text;
    };
    // Backpack and Comparison drop the fraction, but for 0.25 Backpack writes an empty string
    // where Comparison writes "0". WornSlot and Warehouse keep 1234.5 whole and write 80 as "80".
    const Case cases[] = {
        {1234.5f, CardPlace::Backpack, "1234"},   {0.25f, CardPlace::Backpack, ""},
        {1234.5f, CardPlace::Comparison, "1234"}, {0.25f, CardPlace::Comparison, "0"},
        {1234.5f, CardPlace::WornSlot, "1234.5"}, {1234.5f, CardPlace::Warehouse, "1234.5"},
        {80, CardPlace::Warehouse, "80"},
    };
    for (const Case& c : cases) {
        ItemRecord r = Equipment("鞋子");
        r.jiage = c.jiage;
        EXPECT_EQ(BuildEquipmentCard(r, c.place).jiage, c.text)
            << c.jiage << " place " << static_cast<int>(c.place);
    }
}

// 神话 gets red and 普通 gets white, while an unlisted quality such as 极品 leaves the colour unset.
TEST(ItemCard, QualityColourOnlyForTheSevenQualities) {
    EXPECT_EQ(BuildEquipmentCard(Equipment("鞋子", "神话"), CardPlace::Backpack).colour, 0xFF0000u);
    EXPECT_EQ(BuildEquipmentCard(Equipment("鞋子", "普通"), CardPlace::Backpack).colour, 0xFFFFFFu);
    EXPECT_FALSE(BuildEquipmentCard(Equipment("鞋子", "极品"), CardPlace::Backpack).colour.has_value());
}

// A card for an item that is not equipment puts the item name in the picture path, keeps the
// fraction of the price, and has no main or extra rows.
TEST(ItemCard, OtherItemsShowLevelPriceAndDescription) {
    ItemRecord r;
    r.leixing = "药剂";
    r.mingzi = "低级生命药剂";
    r.pinzhi = "普通";
    r.miaoshu = "恢复生命";
    r.dengji = 1;
    r.jiage = 12.5f;
    const ItemCardView v = BuildItemCard(r);
    EXPECT_EQ(v.picture, "\\pic\\item\\药剂\\低级生命药剂.jpg");
    EXPECT_EQ(v.dengji, "1");
    EXPECT_EQ(v.jiage, "12.5");
    EXPECT_EQ(v.miaoshu, "恢复生命");
    EXPECT_FALSE(v.main.has_value());
    EXPECT_TRUE(v.extra.empty());
}

}  // namespace
}  // namespace mochuan
