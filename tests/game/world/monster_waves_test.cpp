/*
 * Tests the building of monsters: `SpawnWave`, `SpawnDungeonWave`, `SpawnBoss`,
 * `FillMonsterFields` and `ClearMonsterSlot`. Each test fixes every random draw with a
 * `ScriptedRandom` and checks `remaining()` to prove exactly the scripted number was consumed. A
 * normal monster takes a level draw, three name draws and 15 field draws, in that order. Expected
 * fields are recomputed here from the per-map formulas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/fight_fixture.h"
#include "world/maps.h"
#include "world/monster_waves.h"

namespace mochuan::testing {
namespace {

class MonsterWavesTest : public FightTest {
  protected:
    // A wave has one monster unless a test raises the count, so one `Monster` script covers it.
    MonsterWavesTest() { s.fight.guaiwu_count = 1; }
    // Draws of one normal monster: level, three name picks, the 15 fields.
    static std::vector<double> Monster(double level_r, std::array<double, 3> names, double field_r) {
        // The 4 leading draws plus 15 field draws make 19 draws per normal monster.
        std::vector<double> d = {level_r, names[0], names[1], names[2]};
        d.insert(d.end(), 15, field_r);
        return d;
    }
};

// One row: map, the character's level, the level draw, and the monster level expected from them.
struct LevelCase {
    const char* map;
    float character_level;
    double r;
    int level;
};

TEST_F(MonsterWavesTest, LevelFollowsTheCharacterInsideTheMapsRange) {
    // The draw moves the level a few steps around the character's and the result is clamped to the
    // map's band. On 神龙教 at 15, r 0 gives 13 and 0.5 gives 15. At 50, 尚武村 gives its top level 9;
    // at 5, 少林派 gives 130, and at 140, 丐帮 gives 129.
    const LevelCase cases[] = {
        {"尚武村", 1.000101f, 0.0, 1},
        {"尚武村", 1.000101f, 0.9, 3},
        {"尚武村", 1.000101f, 0.99997, 3},
        {"尚武村", 1.000101f, 0.99999, 4},  // the fraction lifts the top draw
        {"尚武村", 50, 0.0, 9},
        {"少林派", 5, 0.99, 130},
        {"神龙教", 15.000101f, 0.5, 15},
        {"神龙教", 15.000101f, 0.0, 13},
        {"丐帮", 140, 0.99, 129},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " r=" + std::to_string(c.r));
        s.fight.ditu_mingcheng = c.map;
        s.character.dengji = c.character_level;
        ScriptedRandom& rng = Script(Monster(c.r, {0, 0, 0}, 0.5));
        SpawnWave(game);
        // No draws left means the level, names and all fields each took exactly one.
        EXPECT_EQ(rng.remaining(), 0u);
        EXPECT_EQ(s.fight.guaiwu[0].dengji, c.level);
        // The caption ends in "(lvN)" with the final, clamped level.
        EXPECT_TRUE(s.screen.guaiwu_display[0].caption.ends_with("(lv" + std::to_string(c.level) + ")"));
    }
}

// Base for attack and defence: a·L^e + m·L. For attack on 尚武村 at L 7 this is 3·7^1.25 + 4·7, about
// 62.2.
double PowTerm(double a, double e, double m, double L) {
    return a * std::pow(L, e) + m * L;
}

TEST_F(MonsterWavesTest, ShangwucunFieldsTakeOneDrawEachInRecordOrder) {
    s.fight.ditu_mingcheng = "尚武村";
    s.character.dengji = 7;
    // The level draw 0.5 at character level 7 gives level 7, and name draws of 0 give the caption
    // checked below. The 15 field draws run from 0.1 to 0.8 in steps of 0.05, so a field that took
    // the wrong draw would not match.
    std::vector<double> d = {0.5, 0.0, 0.0, 0.0};
    for (int k = 0; k < 15; ++k) d.push_back(0.1 + 0.05 * k);
    ScriptedRandom& rng = Script(d);
    SpawnWave(game);
    EXPECT_EQ(rng.remaining(), 0u);
    const MonsterRecord& m = s.fight.guaiwu[0];
    const double L = 7;
    // `r(k)` is the k-th field draw, skipping the level and name draws.
    auto r = [&](int k) { return d[static_cast<size_t>(4 + k)]; };
    // 70% of k·L is fixed, 30% is scaled by the draw, then c is added. Hit at L 7 with r(6) 0.4
    // gives 490 + 84 + 150 = 724.
    auto lin = [&](double k, double c, double x) { return k * L * 0.7 + k * L * 0.3 * x + c; };
    const double atk = PowTerm(3, 1.25, 4, L), def = PowTerm(3.5, 1.25, 5.5, L);
    EXPECT_EQ(s.screen.guaiwu_display[0].caption, "张彤之(lv7)");
    EXPECT_EQ(m.dengji, 7);
    EXPECT_FLOAT_EQ(m.jingyan, static_cast<float>(1.2 * L + 0.4 * L * r(0) + 1));
    EXPECT_FLOAT_EQ(m.jinbi, static_cast<float>(8 * L + L * r(1)));
    EXPECT_FLOAT_EQ(m.shengming_max, static_cast<float>(50 * L + 10 * L * r(2)));
    EXPECT_EQ(m.shengming_now, m.shengming_max);
    EXPECT_FLOAT_EQ(m.pugong, static_cast<float>(atk * 0.7 + atk * 0.3 * r(3) + 20));
    EXPECT_FLOAT_EQ(m.waigong, static_cast<float>(atk * 0.7 + atk * 0.3 * r(4) + 20));
    EXPECT_FLOAT_EQ(m.neigong, static_cast<float>(atk * 0.7 + atk * 0.3 * r(5) + 20));
    EXPECT_FLOAT_EQ(m.mingzhong, static_cast<float>(lin(100, 150, r(6))));
    EXPECT_FLOAT_EQ(m.baoji, static_cast<float>(lin(10, 30, r(7))));
    EXPECT_FLOAT_EQ(m.baoshang, static_cast<float>(lin(10, 20, r(8))));
    // Defence keeps 60% fixed and 30% drawn, plus 2, unlike the 70/30 split used for attack.
    EXPECT_FLOAT_EQ(m.pufang, static_cast<float>(def * 0.6 + def * 0.3 * r(9) + 2));
    EXPECT_FLOAT_EQ(m.waifang, static_cast<float>(def * 0.6 + def * 0.3 * r(10) + 2));
    EXPECT_FLOAT_EQ(m.neifang, static_cast<float>(def * 0.6 + def * 0.3 * r(11) + 2));
    EXPECT_FLOAT_EQ(m.shanbi, static_cast<float>(lin(15, 10, r(12))));
    EXPECT_FLOAT_EQ(m.kangbao, static_cast<float>(lin(10, 30, r(13))));
    EXPECT_FLOAT_EQ(m.jianshang, static_cast<float>(lin(10, 15, r(14))));
    EXPECT_EQ(s.screen.guaiwu_display[0].bar, kMonsterBarFull);
    EXPECT_EQ(s.screen.guaiwu_display[0].picture, "\\pic\\monster\\尚武村\\1.jpg");
}

TEST_F(MonsterWavesTest, OtherMapsUseTheirAttackHitAndDefenceRows) {
    // 神龙教 at level 15: attack exponent 1.44, hit Lin(40, 150), defence D1 (1.44 fixed, 1.45 random).
    s.fight.ditu_mingcheng = "神龙教";
    s.character.dengji = 15;
    ScriptedRandom& rng = Script(Monster(0.5, {0, 0, 0}, 0.5));
    SpawnWave(game);
    EXPECT_EQ(rng.remaining(), 0u);
    const MonsterRecord& m = s.fight.guaiwu[0];
    const double L = 15;
    const double atk = PowTerm(3.5, 1.44, 4, L);
    EXPECT_FLOAT_EQ(m.jingyan, static_cast<float>(1.4 * L + 0.4 * L * 0.5 + 1));
    EXPECT_FLOAT_EQ(m.shengming_max, static_cast<float>(50 * L + 20 * L * 0.5));
    EXPECT_FLOAT_EQ(m.pugong, static_cast<float>(atk * 0.7 + atk * 0.3 * 0.5 + 20));
    EXPECT_FLOAT_EQ(m.mingzhong, static_cast<float>(40 * L * 0.7 + 40 * L * 0.3 * 0.5 + 150));
    // The fixed and the drawn part use different exponents, so this is not one base scaled by a
    // factor.
    EXPECT_FLOAT_EQ(m.pufang, static_cast<float>(PowTerm(3.5, 1.44, 5.5, L) * 0.6 +
                                                 PowTerm(3.5, 1.45, 5.5, L) * 0.3 * 0.5 + 2));
    EXPECT_FLOAT_EQ(m.baoji, static_cast<float>(32 * L * 0.7 + 32 * L * 0.3 * 0.5 + 30));
}

TEST_F(MonsterWavesTest, KongtongAttacksAreFortyBelowTheSameFormulaWithPlusTwenty) {
    // Both generators get the same 15 draws and both monsters are level 35, so any difference
    // comes from the two maps' tables.
    std::vector<double> d(15, 0.3);
    ScriptedRandom a(d), b(d);
    FillMonsterFields(s, a, 0, 35, kMaps[static_cast<size_t>(*MapIndex("崆峒派"))].monsters.normal);
    // 恒山派: same formula, +20
    FillMonsterFields(s, b, 1, 35, kMaps[static_cast<size_t>(*MapIndex("恒山派"))].monsters.normal);
    // Member pointers run one check over all three attack fields.
    for (float MonsterRecord::*f :
         {&MonsterRecord::pugong, &MonsterRecord::waigong, &MonsterRecord::neigong}) {
        EXPECT_NEAR(s.fight.guaiwu[1].*f - s.fight.guaiwu[0].*f, 40, 1e-3);
    }
    // Defence is equal, so the tables differ only in their attack rows.
    EXPECT_EQ(s.fight.guaiwu[0].pufang, s.fight.guaiwu[1].pufang);
}

TEST_F(MonsterWavesTest, WaveFillsOnlyItsSlotsAndNamesFromTheLists) {
    s.fight.ditu_mingcheng = "尚武村";
    s.character.dengji = 3;
    // Slot 2 holds a monster with 0 HP and its own caption; with a count of 2, the wave may write
    // only slots 0 and 1.
    PutMonster(2, 0, 1, "旧(lv1)");
    s.fight.guaiwu_count = 2;
    // The first monster's name draws of 0.999 pick from the ends of the name lists.
    std::vector<double> d = Monster(0.5, {0.999, 0.999, 0.999}, 0.5);
    const auto second = Monster(0.5, {6.5 / 67, 2.5 / 67, 1.5 / 67}, 0.5);
    d.insert(d.end(), second.begin(), second.end());
    ScriptedRandom& rng = Script(d);
    SpawnWave(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.screen.guaiwu_display[0].caption, "韩妍水(lv3)");
    EXPECT_EQ(s.screen.guaiwu_display[1].caption, "欧阳书山(lv3)");
    EXPECT_EQ(s.screen.guaiwu_display[1].picture, "\\pic\\monster\\尚武村\\2.jpg");
    EXPECT_EQ(s.screen.guaiwu_display[2].caption, "旧(lv1)");  // slot 2 keeps its dead monster
    // The dead monster in slot 2 is kept as it was.
    EXPECT_EQ(s.fight.guaiwu[2].shengming_now, 0);
}

TEST_F(MonsterWavesTest, ShaolinMonksAreNamedFromTheirOwnLists) {
    s.fight.ditu_mingcheng = "少林派";
    s.character.dengji = 135;
    // Mixed name draws build a 少林派 name, which comes from lists that differ from the other maps'
    // lists.
    ScriptedRandom& rng = Script(Monster(0.5, {0.999, 0.0, 0.7}, 0.5));
    SpawnWave(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.screen.guaiwu_display[0].caption, "空慈和尚(lv135)");
}

TEST_F(MonsterWavesTest, UnknownMapBuildsNothing) {
    for (const char* map : {"", "桃花岛"}) {
        s.fight.ditu_mingcheng = map;
        ScriptedRandom& rng = Script({0.5});
        SpawnWave(game);
        // An empty or unknown map name consumes no draw, leaving the scripted 0.5, and slot 0
        // stays empty.
        EXPECT_EQ(rng.remaining(), 1u);
        EXPECT_EQ(s.fight.guaiwu[0].shengming_now, 0);
    }
}

TEST_F(MonsterWavesTest, BossIsAloneWithItsTableValues) {
    s.fight.ditu_mingcheng = "恒山派";
    s.fight.guaiwu_count = 3;
    // Slot 1 is filled first so the test can show that the boss spawn clears it.
    PutMonster(1, 40);
    ScriptedRandom& rng = Script({0.1, 0.2, 0.3, 0.4});  // baoji, baoshang, kangbao, jianshang
    SpawnBoss(game);
    EXPECT_EQ(rng.remaining(), 0u);
    const MonsterRecord& b = s.fight.guaiwu[0];
    // Any earlier count becomes 1; `恒山派` draws only four fields, and the rest come from its table.
    EXPECT_EQ(s.fight.guaiwu_count, 1);
    EXPECT_EQ(s.screen.guaiwu_display[0].caption, "Boss(lv30)");
    EXPECT_EQ(s.screen.guaiwu_display[0].picture, "\\pic\\monster\\恒山派\\Boss.jpg");
    EXPECT_EQ(s.screen.guaiwu_display[0].bar, kMonsterBarFull);
    EXPECT_EQ(b.dengji, 30);
    EXPECT_EQ(b.jingyan, 900);
    EXPECT_EQ(b.jinbi, 2700);
    EXPECT_EQ(b.shengming_now, 4000);
    EXPECT_EQ(b.pugong, 729);
    EXPECT_EQ(b.neigong, 729);
    EXPECT_EQ(b.mingzhong, 800);
    EXPECT_EQ(b.waifang, 650);
    EXPECT_EQ(b.shanbi, 1200);
    // At level 30 with r 0.1: 38·30·0.7 = 798, plus 1140·0.3·0.1 = 34.2, plus 30, gives 862.2.
    EXPECT_FLOAT_EQ(b.baoji, static_cast<float>(38 * 30 * 0.7 + 38 * 30 * 0.3 * 0.1 + 30));
    EXPECT_FLOAT_EQ(b.jianshang, static_cast<float>(18 * 30 * 0.7 + 18 * 30 * 0.3 * 0.4 + 15));
    EXPECT_EQ(s.fight.guaiwu[1], MonsterRecord{});
    EXPECT_TRUE(s.screen.guaiwu_display[1].caption.empty());

    s.fight.ditu_mingcheng = "青城派";  // H(k, c) = k·L·0.8 + k·L·0.2·r + c
    Script({0.5, 0.5});
    SpawnBoss(game);
    // At level 70 with r 0.5: 3360 + 420 + 20 = 3800; this map's boss uses two draws.
    EXPECT_FLOAT_EQ(s.fight.guaiwu[0].baoshang, static_cast<float>(60 * 70 * 0.8 + 60 * 70 * 0.2 * 0.5 + 20));
    // On this map `baoji` is a fixed value.
    EXPECT_EQ(s.fight.guaiwu[0].baoji, 3041);

    s.fight.ditu_mingcheng = "尚武村";  // every value fixed: no draw
    ScriptedRandom& none = Script({});
    SpawnBoss(game);
    EXPECT_EQ(none.remaining(), 0u);
    EXPECT_EQ(s.fight.guaiwu[0].shengming_max, 1850);
    EXPECT_EQ(s.screen.guaiwu_display[0].caption, "Boss(lv10)");
}

TEST_F(MonsterWavesTest, DungeonWavesCountNameAndEnd) {
    s.fight.ditu_mingcheng = "明教";
    std::vector<double> d = {0.6};  // Int(2·0.6 + 2) = 3 monsters
    // Dungeon monsters take no level draw, only three name draws and 15 field draws, because their
    // level is the map's dungeon level (49 here).
    for (int i = 0; i < 3; ++i) {
        d.insert(d.end(), {0.999, 0.5, 0.5});
        d.insert(d.end(), 15, 0.5);
    }
    ScriptedRandom& rng = Script(d);
    SpawnDungeonWave(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.fight.fuben_boshu, 1);
    EXPECT_EQ(s.fight.guaiwu_count, 3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"【战斗】:副本战斗开始！", "【战斗】:第 1 波......"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.screen.guaiwu_display[static_cast<size_t>(i)].caption, "韩副本(lv49)");
        EXPECT_EQ(s.fight.guaiwu[static_cast<size_t>(i)].dengji, 49);
    }
    // 960.4 + 205.8 + 10 = 1176.2 at level 49 with r 0.5.
    EXPECT_FLOAT_EQ(s.fight.guaiwu[0].shanbi, static_cast<float>(28 * 49 * 0.7 + 28 * 49 * 0.3 * 0.5 + 10));

    s.fight.ditu_mingcheng = "少林派";
    // With the log cleared, the check below shows the start line is written only on the first
    // wave.
    s.screen.battle_log.clear();
    // Int(2·0.1 + 2) = 2, so the count drops from 3 to 2.
    d = {0.1};  // 2 monsters
    for (int i = 0; i < 2; ++i) {
        d.insert(d.end(), {0.0, 0.0, 0.0});
        d.insert(d.end(), 15, 0.5);
    }
    Script(d);
    SpawnDungeonWave(game);
    EXPECT_EQ(Lines(), std::vector<std::string>{"【战斗】:第 2 波......"});
    EXPECT_EQ(s.fight.guaiwu_count, 2);
    EXPECT_EQ(s.screen.guaiwu_display[1].caption, "释慈法师(lv139)");
    // The slot no longer in use is cleared, not left as it was.
    EXPECT_TRUE(s.screen.guaiwu_display[2].caption.empty());  // the third slot was emptied

    // After wave 20 the dungeon ends and normal idling starts again on the same map.
    s.fight.fuben_boshu = 20;
    // The timer is started and `shuaguai` set first, so the checks below show what the end of the
    // dungeon switches off and on.
    s.fight.shuaguai = 1;
    game.clock.start(TimerId::Tim_zhandou_fuben);
    ScriptedRandom& none = Script({});
    SpawnDungeonWave(game);
    EXPECT_EQ(none.remaining(), 0u);
    EXPECT_EQ(s.fight.fuben_boshu, 0);
    EXPECT_EQ(s.fight.log_ticks, 120);
    EXPECT_EQ(Lines().back(), "【战斗】:副本战斗结束！");
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_zhandou_fuben));
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_zhandou));
    EXPECT_TRUE(s.fight.guaji_zhong);
    // The count stays 2 even though every monster record is reset.
    EXPECT_EQ(s.fight.guaiwu_count, 2);
    for (const MonsterRecord& m : s.fight.guaiwu) EXPECT_EQ(m, MonsterRecord{});
}

TEST_F(MonsterWavesTest, ShangwucunDungeonHasItsOwnSet) {
    s.fight.ditu_mingcheng = "尚武村";
    // The first draw of 0 gives Int(2·0 + 2) = 2 monsters of 3 name draws and 15 field draws each,
    // and level 9 is 尚武村's dungeon level.
    std::vector<double> d = {0.0, 0.0, 0.0, 0.0};
    d.insert(d.end(), 15, 0.25);
    d.insert(d.end(), {0.0, 0.0, 0.0});
    d.insert(d.end(), 15, 0.25);
    Script(d);
    SpawnDungeonWave(game);
    EXPECT_EQ(s.fight.guaiwu[0].dengji, 9);
    // Dungeon experience is 12·L + 4·L·r + 1, against 1.2·L for the normal monsters of this map.
    EXPECT_FLOAT_EQ(s.fight.guaiwu[0].jingyan, static_cast<float>(12 * 9 + 4 * 9 * 0.25 + 1));
    EXPECT_FLOAT_EQ(s.fight.guaiwu[0].mingzhong,
                    static_cast<float>(20 * 9 * 0.7 + 20 * 9 * 0.3 * 0.25 + 150));
    EXPECT_EQ(s.screen.guaiwu_display[0].caption, "张副本(lv9)");
}

TEST_F(MonsterWavesTest, ClearMonsterSlotEmptiesEverything) {
    // A nonzero attack on a live monster shows the clear resets every field, not just HP.
    PutMonster(1, 40).pugong = 7;
    s.screen.guaiwu_display[1].picture = "\\pic\\monster\\尚武村\\2.jpg";
    ClearMonsterSlot(s, 1);
    EXPECT_EQ(s.fight.guaiwu[1], MonsterRecord{});
    EXPECT_TRUE(s.screen.guaiwu_display[1].caption.empty());
    EXPECT_TRUE(s.screen.guaiwu_display[1].picture.empty());
    // The HP bar goes to 0, not to `kMonsterBarFull`.
    EXPECT_EQ(s.screen.guaiwu_display[1].bar, 0);
}

}  // namespace
}  // namespace mochuan::testing
