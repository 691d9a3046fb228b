/*
 * Tests how a won wave is resolved: experience and gold, the victory counter, level-ups, growth of
 * the primaries by path, experience potions, drop bands, stackable drops, and equipment drops with
 * their quality bands. VictoryTest builds on FightTest. It sets up a level-1 character facing a
 * wave of one, places dead monsters with Won, and scripts every random draw. Checking
 * rng.remaining() == 0 proves that ResolveVictory used exactly the draws each test lays out. The
 * order is five stackable rolls, then, only when a map is chosen, the equipment count draw and the
 * chance draw, then for each piece a slot draw, a q draw, 17 attribute draws, a count draw and the
 * picks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/victory.h"
#include "core/item_catalogue.h"
#include "fight_fixture.h"
#include "inventory/backpack.h"
#include "world/maps.h"

namespace mochuan::testing {
namespace {

class VictoryTest : public FightTest {
  protected:
    VictoryTest() {
        // Gongfa path 1. PrimariesGrowByThePath calls NewCharacter again for the other paths.
        NewCharacter(1);
        // Only slot 0 counts by default. Tests that place a second monster raise this to 2
        // themselves.
        s.fight.guaiwu_count = 1;
    }
    // A dead monster of the won wave.
    MonsterRecord& Won(int i, float level, float jingyan, float jinbi) {
        // Returns the record so a test can change more of it after placing it.
        MonsterRecord& m = PutMonster(i, 0, level);
        m.jingyan = jingyan;
        m.jinbi = jinbi;
        return m;
    }
    // Units of `name` in the backpack.
    float CountOf(std::string_view name) const {
        float n = 0;
        for (size_t i = 0; i < s.inventory.beibao.size(); ++i) {
            // Sums every stack with this name, not just the first one found. floor drops any
            // fractional part of a stored count.
            if (s.inventory.beibao[i].mingzi == name) n += std::floor(s.inventory.beibao_count[i]);
        }
        return n;
    }
    // Five stackable rolls that drop nothing; with no map chosen the equipment step takes no draw.
    ScriptedRandom& NoDrops() { return Script(std::vector<double>(5, 0.99)); }
};

TEST(JingyanMax, ExperienceTable) {
    // Level and the bar needed at that level, checked with float tolerance. Levels 1 and 140 are
    // the ends of the range the other tests use.
    const std::pair<float, float> table[] = {{1, 100},           {2, 136.4f},      {3, 250.4f},
                                             {10, 11688.4f},     {50, 3718984.4f}, {100, 50069904.4f},
                                             {140, 181551280.4f}};
    for (const auto& [level, needed] : table) EXPECT_FLOAT_EQ(JingyanMax(level), needed) << level;
}

TEST_F(VictoryTest, LevelDifferenceUsesTheFractionalLevel) {
    // Levels carry a .000101 tail, as the level-up results below show. The level difference is
    // taken on this unrounded value, so a monster exactly 3 whole levels down still falls just
    // past the cut.
    s.character.dengji = 14.000101f;
    // The bar for level 14 is far above the 40 experience won, so no level-up gets mixed into the
    // result.
    s.character.jingyan_max = JingyanMax(s.character.dengji);
    Won(0, 11, 50, 30);  // 14.000101 - 11 > 3: no experience
    Won(1, 12, 40, 20);  // 14.000101 - 12 <= 3: full experience
    s.fight.guaiwu_count = 2;
    s.character.jingyan_now = 0;
    s.character.jinbi = 0;
    ScriptedRandom& rng = NoDrops();
    ResolveVictory(game);
    // No map is chosen, so only the five stackable rolls are drawn.
    EXPECT_EQ(rng.remaining(), 0u);
    // Only monster 1's 40 counts; monster 0 is cut off by the level gap.
    EXPECT_EQ(s.character.jingyan_now, 40);
    // Gold from both monsters: 30 + 20.
    EXPECT_EQ(s.character.jinbi, 50);  // gold is not cut
    // The whole two-monster wave counts as one victory.
    EXPECT_EQ(s.achievements.shengli_cishu, 1.00000101f);
}

// Each victory adds 1.00000101 in double to the stored Single. At the 17th victory this differs
// from adding the Single 1.0000010 (17.0000172 against 17.0000153).
TEST_F(VictoryTest, VictoryCounterAddsItsStepInDouble) {
    // 17 is the first count where the two ways of summing split, per the comment above. 18888 is a
    // long run.
    const int victories[] = {1, 16, 17, 100, 18888};
    for (int n : victories) {
        SCOPED_TRACE(n);
        s.achievements.shengli_cishu = 0;
        float expected = 0, single_steps = 0;
        for (int k = 0; k < n; ++k) {
            CountVictory(s);
            // Mirrors the rule under test: widen the stored float to double, add the double step,
            // and narrow back, once per victory.
            expected = static_cast<float>(static_cast<double>(expected) + 1.00000101);
            single_steps += 1.00000101f;
        }
        EXPECT_EQ(s.achievements.shengli_cishu, expected);
        // The fractional drift never reaches a whole unit over these counts, so floor still equals
        // the number of victories.
        EXPECT_EQ(std::floor(s.achievements.shengli_cishu), n);
        if (n == 17) {
            EXPECT_NE(s.achievements.shengli_cishu, single_steps);
        }
    }
}

TEST_F(VictoryTest, OneLevelAtMostPerVictoryWithTheSurplusCarried) {
    // HP is kept so the test can show that a level-up raises the maximum but leaves the current
    // value alone.
    const float hp = s.character.shengming_now;
    s.character.jingyan_now = 0;
    // 150 experience against level 1's bar of 100 gives one level. The test expects the carried
    // surplus as 49.999.
    Won(0, 1, 150, 0);
    NoDrops();
    ResolveVictory(game);
    EXPECT_FLOAT_EQ(s.character.dengji, 2.000101f);
    EXPECT_NEAR(s.character.jingyan_now, 49.999, 1e-4);
    // The new bar is level 2's 136.4 from the table, recomputed from the fractional level.
    EXPECT_NEAR(s.character.jingyan_max, 136.4, 0.01);
    EXPECT_EQ(s.character.jingyan_max, JingyanMax(s.character.dengji));
    EXPECT_EQ(s.character.shengming_now, hp);  // a level-up does not heal
    EXPECT_GT(s.character.shengming_max, hp);

    // 49.999 + 400 = 449.999 covers level 2's 136.4 plus level 3's 250.4 (386.8 in total), yet
    // only one level is granted.
    Won(0, 1, 400, 0);
    NoDrops();
    ResolveVictory(game);
    EXPECT_FLOAT_EQ(s.character.dengji, 3.000101f);  // 49.999 + 400 covers two levels; only one is given
    // The unspent surplus stays above the new bar rather than being cut down.
    EXPECT_GT(s.character.jingyan_now, s.character.jingyan_max);

    // A victory worth nothing still levels up, because the carried experience already exceeds the
    // bar.
    Won(0, 1, 0, 0);
    NoDrops();
    ResolveVictory(game);
    EXPECT_FLOAT_EQ(s.character.dengji, 4.000101f);  // the next victory gives the next one
}

TEST_F(VictoryTest, PrimariesGrowByThePath) {
    // Expected gain of each primary after one level-up on path gongfa. 200 experience exceeds the
    // level-1 bar of 100, so exactly one level is gained.
    struct Gain {
        uint8_t gongfa;
        float zhaojia, neili, tizhi, minjie;
    };
    for (const Gain g :
         {Gain{1, 5, 1, 1, 2}, Gain{2, 1, 1, 5, 2}, Gain{3, 1, 5, 1, 2}, Gain{4, 1, 3, 3, 2}}) {
        NewCharacter(g.gongfa);
        // The whole state is copied so every primary and derived stat can be compared afterwards.
        const GameState before = s;
        Won(0, 1, 200, 0);
        NoDrops();
        ResolveVictory(game);
        EXPECT_EQ(s.character.zhaojia, before.character.zhaojia + g.zhaojia) << int(g.gongfa);
        EXPECT_EQ(s.character.neili, before.character.neili + g.neili);
        EXPECT_EQ(s.character.tizhi, before.character.tizhi + g.tizhi);
        EXPECT_EQ(s.character.minjie, before.character.minjie + g.minjie);
        // The derived attack figures must grow along with the primaries; only their sum is
        // checked.
        EXPECT_GT(s.stats.pugong + s.stats.waigong + s.stats.neigong,
                  before.stats.pugong + before.stats.waigong + before.stats.neigong);
    }
}

TEST_F(VictoryTest, TopLevelKeepsTheBarFull) {
    // A full bar at 139 means 10 more experience lifts the character to 140.000101.
    s.character.dengji = 139.000101f;
    s.character.jingyan_max = JingyanMax(s.character.dengji);
    s.character.jingyan_now = s.character.jingyan_max;
    Won(0, 139, 10, 0);
    NoDrops();
    ResolveVictory(game);
    EXPECT_FLOAT_EQ(s.character.dengji, 140.000101f);
    // Two huge wins at the top level. The level becomes exactly 140, dropping the tail, and
    // experience is held equal to level 140's bar each time.
    for (int k = 0; k < 2; ++k) {
        Won(0, 139, 5e8f, 0);
        NoDrops();
        ResolveVictory(game);
        EXPECT_EQ(s.character.dengji, 140);
        EXPECT_EQ(s.character.jingyan_max, JingyanMax(140));
        EXPECT_EQ(s.character.jingyan_now, s.character.jingyan_max);
    }
}

// One potion case: the item put in potion slot 3, whether the idle setting allows potions, the
// stack before, the monster's level, the experience expected from a base of 100, and the stack
// after.
struct ExpPotionCase {
    const char* name;
    bool setting;
    float count;
    float monster_level;
    float gained;
    float count_after;
};

TEST_F(VictoryTest, ExperiencePotion) {
    // With a base of 100, 低级 yields 110, 中级 120 and 高级 130. With the setting off, 100 is gained
    // and nothing is used. 高级 with a count of 1 empties the slot.
    const ExpPotionCase cases[] = {
        {"低级经验药剂", true, 3, 5, 110, 2}, {"中级经验药剂", true, 3, 5, 120, 2},
        {"高级经验药剂", true, 1, 5, 130, 0}, {"低级经验药剂", false, 3, 5, 100, 3},
        {"小麦", true, 3, 5, 0, 2},          // another name adds nothing and is still used
        {"低级经验药剂", true, 1, 1, 0, 0},  // used even when the wave gives nothing (5 - 1 > 3)
    };
    for (const ExpPotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Level 5 with a bar of 1e6 keeps level-ups out of the result.
        s.character.dengji = 5;
        s.character.jingyan_max = 1e6f;
        s.character.jingyan_now = 0;
        s.inventory.guajiyao[3] = BuildItemRecord(c.name);
        s.inventory.guajiyao_count[3] = c.count;
        s.screen.guaji_shezhi.jingyanyao = c.setting;
        Won(0, c.monster_level, 100, 0);
        NoDrops();
        ResolveVictory(game);
        EXPECT_FLOAT_EQ(s.character.jingyan_now, c.gained);
        EXPECT_EQ(s.inventory.guajiyao_count[3], c.count_after);
        // The slot is cleared exactly when its count falls below 1.
        EXPECT_EQ(s.inventory.guajiyao[3].empty(), c.count_after < 1);
    }
}

TEST_F(VictoryTest, DropBandsByTheLevelOfSlotZero) {
    // Only slot 0's monster level is read. Below 40 (39.9 included) gives band 1, 40 to 59 gives
    // band 2, and 60 up to 140 gives band 3.
    const std::pair<float, int> table[] = {{1, 1},  {39, 1}, {39.9f, 1}, {40, 2},
                                           {59, 2}, {60, 3}, {139, 3},   {140, 3}};
    for (const auto& [level, band] : table) {
        s.fight.guaiwu[0].dengji = level;
        EXPECT_EQ(DropBand(s.fight), band) << level;
    }
}

// Each stackable roll takes one draw, even at a chance of 0, and drops when r·1000 < the chance.
struct StackCase {
    // Fields: slot 0's monster level, the row of kNormalStackDrops, the scripted draw, and whether
    // the item is expected to drop.
    float level;
    size_t row;
    double r;
    bool drops;
};

TEST_F(VictoryTest, StackableDropChances) {
    // Chances read per thousand from these cases. For example, row 1 at level 40 has a chance of
    // 600: 0.5999·1000 = 599.9 < 600 drops, while 0.6 gives 600 and does not. Row 0 has 700 at
    // level 30, row 2 has 500 at 60 and 0 at 59, row 3 has 3 in every band, and row 4 has 5 at 50.
    const StackCase cases[] = {
        {39, 1, 0.0, false},  // 中级生命药剂 never drops in band 1
        {40, 1, 0.5999, true},  {40, 1, 0.6, false},   {30, 0, 0.6999, true},
        {30, 0, 0.7, false},    {60, 2, 0.4999, true}, {59, 2, 0.0, false},
        {1, 3, 0.0029, true},   {1, 3, 0.003, false},  // 副本挑战卷: 0.3 % in every band
        {100, 3, 0.0029, true}, {50, 4, 0.0049, true}, {50, 4, 0.005, false},
    };
    for (const StackCase& c : cases) {
        const StackDrop& drop = kNormalStackDrops[c.row];
        SCOPED_TRACE(std::string(ItemName(drop.items[0])) + " at level " + std::to_string(c.level));
        // A fresh character for each case keeps one case's drop out of the next case's count.
        NewCharacter(1);
        s.fight.guaiwu[0].dengji = c.level;
        // Counted before the roll because the starting backpack may already hold the item.
        const float before = CountOf(ItemName(drop.items[0]));
        ScriptedRandom& rng = Script({c.r});
        EXPECT_EQ(RollStackableDrop(game, drop), c.drops);
        // Exactly one draw per roll, whatever the outcome.
        EXPECT_EQ(rng.remaining(), 0u);
        EXPECT_EQ(CountOf(ItemName(drop.items[0])) - before, c.drops ? 1 : 0);
    }
}

TEST_F(VictoryTest, FullBackpackLosesTheDropWithOneLine) {
    // Fills every free slot up to beibao_last. Slots past it stay empty, as the check on slot 60
    // shows.
    for (int i = 0; i <= s.inventory.beibao_last; ++i) {
        if (s.inventory.beibao[static_cast<size_t>(i)].empty()) {
            s.inventory.beibao[static_cast<size_t>(i)] = BuildItemRecord("小麦");
            s.inventory.beibao_count[static_cast<size_t>(i)] = 5;
        }
    }
    s.fight.guaiwu[0].dengji = 5;
    // 0.0 passes row 0's chance of 700 at level 5.
    Script({0.0});
    // The roll succeeds, but with no room the call returns false and the item is lost.
    EXPECT_FALSE(RollStackableDrop(game, kNormalStackDrops[0]));
    EXPECT_EQ(Lines(), std::vector<std::string>{"【系统】:你的背包满了，请清理！ "});
    EXPECT_FALSE(FindStack(s.inventory, "低级生命药剂"));
    EXPECT_TRUE(s.inventory.beibao[60].empty());  // locked slots take nothing

    // An existing stack of the same item takes the drop without a free slot, going from 99998 to
    // 99999, and the log still holds a single line.
    s.inventory.beibao[20] = BuildItemRecord("低级生命药剂");
    s.inventory.beibao_count[20] = 99998;
    Script({0.0});
    EXPECT_TRUE(RollStackableDrop(game, kNormalStackDrops[0]));
    EXPECT_EQ(s.inventory.beibao_count[20], 99999);
    EXPECT_EQ(Lines().size(), 1u);
}

// Quality bands: q is not rounded, bounds are inclusive, and the gaps give quality 1.
struct BandCase {
    // Fields: the map name, the raw roll q, the expected hi..lo qualities, and optional bands that
    // override the map's own.
    const char* map;
    double q;
    int hi, lo;
    const QualityBands* bands = nullptr;  // the map's bands of a normal victory when none
};

TEST(QualityBands, ByMap) {
    // Each edge is tested along with a value just past it. For example, on 尚武村's normal bands q =
    // 30 gives 7..6 but 30.5 gives 1..1, and 201 to 500 gives 5..5.
    const BandCase cases[] = {
        {"尚武村", 0.5, 1, 1},
        {"尚武村", 1, 7, 6},
        {"尚武村", 30, 7, 6},
        {"尚武村", 30.5, 1, 1},
        {"尚武村", 201, 5, 5},
        {"尚武村", 500, 5, 5},
        {"尚武村", 1000, 1, 1},
        {"尚武村", 1001, 4, 3},
        {"尚武村", 4001, 2, 2},
        {"尚武村", 7000, 2, 2},
        {"尚武村", 7001, 1, 1},
        {"华山派", 0, 7, 6},
        {"华山派", 15, 7, 6},
        {"华山派", 16, 1, 1},
        {"华山派", 40, 1, 1},
        {"华山派", 41, 5, 4},
        {"华山派", 150, 5, 4},
        {"华山派", 151, 1, 1},
        {"华山派", 200, 1, 1},
        {"华山派", 201, 3, 3},
        {"华山派", 1001, 2, 2},
        {"华山派", 3000, 2, 2},
        {"华山派", 3001, 1, 1},
        {"神龙教", 20, 7, 6},
        {"峨眉派", 21, 1, 1},
        {"武当派", 30, 7, 6},
        {"丐帮", 40, 7, 6},
        {"少林派", 40.5, 1, 1},
        // A dungeon's bands on 尚武村 and elsewhere, and a boss's, each edge and a step either side.
        {"尚武村", 0.5, 2, 2, &kDungeonQualityBandsShangwucun},
        {"尚武村", 1, 7, 7, &kDungeonQualityBandsShangwucun},
        {"尚武村", 100, 7, 7, &kDungeonQualityBandsShangwucun},
        {"尚武村", 100.5, 2, 2, &kDungeonQualityBandsShangwucun},
        {"尚武村", 201, 6, 5, &kDungeonQualityBandsShangwucun},
        {"尚武村", 500, 6, 5, &kDungeonQualityBandsShangwucun},
        {"尚武村", 501, 2, 2, &kDungeonQualityBandsShangwucun},
        {"尚武村", 1001, 4, 4, &kDungeonQualityBandsShangwucun},
        {"尚武村", 3000, 4, 4, &kDungeonQualityBandsShangwucun},
        {"尚武村", 4001, 3, 3, &kDungeonQualityBandsShangwucun},
        {"尚武村", 7000, 3, 3, &kDungeonQualityBandsShangwucun},
        {"尚武村", 7000.5, 2, 2, &kDungeonQualityBandsShangwucun},
        {"华山派", 0, 7, 7, &kDungeonQualityBands},
        {"华山派", 40, 7, 7, &kDungeonQualityBands},
        {"华山派", 40.5, 3, 1, &kDungeonQualityBands},
        {"华山派", 41, 6, 6, &kDungeonQualityBands},
        {"华山派", 150, 6, 6, &kDungeonQualityBands},
        {"华山派", 151, 3, 1, &kDungeonQualityBands},
        {"华山派", 201, 5, 5, &kDungeonQualityBands},
        {"华山派", 1000, 5, 5, &kDungeonQualityBands},
        {"华山派", 1001, 4, 4, &kDungeonQualityBands},
        {"华山派", 3000, 4, 4, &kDungeonQualityBands},
        {"华山派", 3000.5, 3, 1, &kDungeonQualityBands},
        {"华山派", 0.5, 3, 3, &kBossQualityBands},
        {"华山派", 1, 7, 7, &kBossQualityBands},
        {"华山派", 10, 7, 7, &kBossQualityBands},
        {"华山派", 10.5, 3, 3, &kBossQualityBands},
        {"华山派", 11, 6, 6, &kBossQualityBands},
        {"华山派", 30, 6, 6, &kBossQualityBands},
        {"华山派", 31, 5, 5, &kBossQualityBands},
        {"华山派", 60, 5, 5, &kBossQualityBands},
        {"华山派", 61, 4, 4, &kBossQualityBands},
        {"华山派", 80, 4, 4, &kBossQualityBands},
        {"华山派", 80.5, 3, 3, &kBossQualityBands},
    };
    for (const BandCase& c : cases) {
        // The map is looked up by name. ASSERT stops the test on an unknown name instead of
        // indexing kMaps with nothing.
        const auto map = MapIndex(c.map);
        ASSERT_TRUE(map);
        const QualityBand b = QualityForRoll(
            c.bands != nullptr ? *c.bands : kMaps[static_cast<size_t>(*map)].normal_bands, c.q);
        EXPECT_EQ(b.hi, c.hi) << c.map << " q=" << c.q;
        EXPECT_EQ(b.lo, c.lo) << c.map << " q=" << c.q;
    }
}

// The weapon of a 7..6 band: 17 attribute draws, the count draw (0 → 6), then six distinct picks.
std::vector<double> LegendaryWeapon() {
    // Seventeen attribute draws at 0.5, then a count draw of 0, which gives six picks.
    std::vector<double> d(17, 0.5);
    d.push_back(0.0);
    // Picks at (2k+0.5)/14, that is 0.036, 0.179, 0.321 and so on, spread out so the six picks
    // land apart.
    for (int k = 0; k < 6; ++k) d.push_back((k * 2 + 0.5) / 14);
    return d;
}

// A piece of quality 1: 17 attribute draws, the count draw, one pick.
std::vector<double> CommonPiece() {
    // The count draw of 0.5 leads to a single pick, which follows.
    std::vector<double> d(17, 0.5);
    d.push_back(0.5);
    d.push_back(0.5);
    return d;
}

TEST_F(VictoryTest, EquipmentDropsFromTheMapsSet) {
    // Choosing a map turns on the equipment step after the stackable rolls.
    s.fight.ditu_mingcheng = "尚武村";
    // The pieces take this monster's level 7, as the check on a.dengji shows.
    Won(0, 7, 0, 0);
    std::vector<double> draws(5, 0.99);       // no stackable drop
    draws.insert(draws.end(), {0.7, 0.549});  // two pieces; 54.9 < 55
    draws.insert(draws.end(), {0.0, 0.002});  // 武器, q = 20
    const auto weapon = LegendaryWeapon();
    draws.insert(draws.end(), weapon.begin(), weapon.end());
    draws.insert(draws.end(), {0.99, 0.8});  // 鞋子, q = 8000
    const auto shoes = CommonPiece();
    draws.insert(draws.end(), shoes.begin(), shoes.end());
    ScriptedRandom& rng = Script(draws);
    std::vector<size_t> empty;
    // The first two free slots are recorded beforehand, because the pieces are expected to fill
    // them in the order they are made.
    for (size_t i = 0; i <= s.inventory.beibao_last && empty.size() < 2; ++i) {
        if (s.inventory.beibao[i].empty()) empty.push_back(i);
    }
    ResolveVictory(game);
    EXPECT_EQ(rng.remaining(), 0u);
    const ItemRecord& a = s.inventory.beibao[empty[0]];
    EXPECT_EQ(a.mingzi, "新手武器");
    EXPECT_EQ(a.miaoshu, "行走江湖，杀人必备");
    EXPECT_EQ(a.pinzhi, "传说");
    EXPECT_EQ(a.dengji, 7);
    EXPECT_EQ(s.inventory.beibao_count[empty[0]], 1);
    const ItemRecord& b = s.inventory.beibao[empty[1]];
    EXPECT_EQ(b.mingzi, "新手鞋子");
    EXPECT_EQ(b.miaoshu, "行走江湖，防止脚气");
    EXPECT_EQ(b.pinzhi, "普通");
    // Each piece made is counted in session.tally.equipment under an entry that differs between
    // the two qualities made here.
    EXPECT_EQ(s.session.tally.equipment[5], 1u);
    EXPECT_EQ(s.session.tally.equipment[0], 1u);
}

TEST_F(VictoryTest, EquipmentChanceIsFiftyFivePercent) {
    s.fight.ditu_mingcheng = "明教";
    Won(0, 45, 0, 0);
    std::vector<double> draws(5, 0.99);
    // Only the count and chance draws are taken. Once the chance fails, no slot or quality draw
    // follows.
    draws.insert(draws.end(), {0.2, 0.551});  // one piece would be made, but 55.1 is not below 55
    ScriptedRandom& rng = Script(draws);
    // An unchanged first empty slot shows that nothing was placed.
    const int empty_before = *FindEmptySlot(s.inventory);
    ResolveVictory(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(*FindEmptySlot(s.inventory), empty_before);
}

TEST_F(VictoryTest, EquipmentLostToAFullBackpackIsLogged) {
    s.fight.ditu_mingcheng = "明教";
    Won(0, 45, 0, 0);
    // Every free slot is filled, so both pieces have nowhere to go.
    for (int i = 0; i <= s.inventory.beibao_last; ++i) {
        if (s.inventory.beibao[static_cast<size_t>(i)].empty())
            s.inventory.beibao[static_cast<size_t>(i)] = BuildItemRecord("小麦");
    }
    std::vector<double> draws(5, 0.99);
    // 0.7 gives two pieces, and 0.0 passes the 55 chance.
    draws.insert(draws.end(), {0.7, 0.0});
    for (int piece = 0; piece < 2; ++piece) {
        draws.insert(draws.end(), {0.3, 0.9});  // 手镯, q = 9000: quality 1
        const auto d = CommonPiece();
        draws.insert(draws.end(), d.begin(), d.end());
    }
    ScriptedRandom& rng = Script(draws);
    ResolveVictory(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(Lines(), std::vector<std::string>(2, "【系统】:你的背包满了，请清理！ "));
    // Each lost piece logs the full-backpack line once and adds one to tally.lost.
    EXPECT_EQ(s.session.tally.lost, 2u);
}

}  // namespace
}  // namespace mochuan::testing
