// Dungeon runs and boss challenges fought tick by tick with scripted draws: the waves, the victories with
// their reputation, counters and drop tables, the defeats, and the boss's epilogue that opens the next map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/special_fights.h"
#include "combat/victory.h"
#include "core/item_catalogue.h"
#include "core/kinds.h"
#include "fight_fixture.h"
#include "idle/entry_actions.h"
#include "inventory/backpack.h"
#include "world/maps.h"

namespace mochuan::testing {
namespace {

// A character whose every blow that hits kills, whom no monster's blow misses, and who gains no
// experience (so no level-up recomputes these statistics).
class SpecialFightTest : public FightTest {
  protected:
    SpecialFightTest() {
        NewCharacter(1);
        PlainCharacter();
        s.stats.pugong = 1e6f;
        s.stats.mingzhong = 1e6f;
        s.character.dengji = 50;
        s.character.jingyan_max = JingyanMax(50);
        SelectMap(game, 0);
    }
    static std::vector<double> Draws(size_t n, double value) { return std::vector<double>(n, value); }
    static std::vector<double> Then(std::vector<double> a, const std::vector<double>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // One piece of equipment: the type draw, the quality roll, then the generator's seventeen value draws,
    // its count draw and seven draws that each pick another extra attribute.
    static std::vector<double> PieceDraws(double type, double quality) {
        std::vector<double> d = Then({type, quality}, Draws(18, 0.5));
        for (int k = 0; k < 7; ++k) d.push_back((k * 2 + 0.5) / 14);
        return d;
    }
    // A blow that hits without a critical: r1, r2, r3, r4, r5, r6.
    const std::vector<double> kKillingBlow = Draws(6, 0.5);
    size_t CountLines(std::string_view line) const {
        const auto lines = Lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

// Two monsters a wave (count draw 0), three name draws and fifteen field draws each on 尚武村.
constexpr size_t kDungeonWaveDraws = 1 + 2 * 18;
// The dungeon's big list: 51 + 21 + 3 + 16 books + 1.
constexpr size_t kDungeonListDraws = 92;

TEST_F(SpecialFightTest, TwentyWaveDungeonWithADefeatAtWaveSeven) {
    s.fight.zhandoujineng[0].mingzi =
        "流云回风";  // hits every monster when its roll succeeds (48 % at level 10)
    s.fight.zhandoujineng[0].dengji = 10;
    ASSERT_TRUE(EnterDungeon(game));
    const float reputation = s.character.shengwang;
    for (int wave = 1; wave <= 20; ++wave) {
        SCOPED_TRACE(wave);
        ScriptedRandom* rng = &Script(Draws(kDungeonWaveDraws, 0.0));
        DungeonBattleTick(game);
        EXPECT_EQ(rng->remaining(), 0u);
        ASSERT_EQ(s.fight.fuben_boshu, wave);
        ASSERT_EQ(s.fight.guaiwu_count, 2);
        if (wave == 7) {
            // The skill's roll fails, the plain blow misses, the first monster kills.
            s.character.shengming_now = 1;
            rng = &Script({0.99, 0.0, 0.0, 0.0, 0.9, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
            DungeonBattleTick(game);
            EXPECT_EQ(rng->remaining(), 0u);
            EXPECT_EQ(s.character.shengming_now, s.character.shengming_max);
            continue;
        }
        // The skill fires and kills both; the victory draws the piece count and a failed equipment roll, and
        // only the last wave rolls the big list before them.
        std::vector<double> fight = Then(Then({0.0}, kKillingBlow), kKillingBlow);
        if (wave == 20) {
            EXPECT_EQ(s.session.tally.stackables, 0u) << "no stackable drop before the last wave";
            fight = Then(fight, Draws(kDungeonListDraws, 0.0));
        }
        rng = &Script(Then(fight, {0.5, 0.99}));
        DungeonBattleTick(game);
        EXPECT_EQ(rng->remaining(), 0u);
    }
    Script({});
    DungeonBattleTick(game);  // counts past wave 20: the end

    const auto lines = Lines();
    EXPECT_EQ(lines.back(), "【战斗】:副本战斗结束！");
    const auto defeat = std::find(lines.begin(), lines.end(), "【系统】:你 被 张副本(lv9) 干掉了");
    ASSERT_NE(defeat, lines.end());
    EXPECT_EQ(*(defeat + 1), "【战斗】:第 8 波......");
    EXPECT_EQ(s.session.tally.dungeon_victories, 19u);
    EXPECT_EQ(s.session.tally.defeats, 1u);
    EXPECT_NEAR(s.achievements.fuben_cishu, 19, 1e-4);
    EXPECT_NEAR(s.character.shengwang - reputation, 19 * 11, 1e-3);
    EXPECT_NEAR(s.achievements.shengwang_leiji, 19 * 11, 1e-3);
    EXPECT_EQ(s.session.tally.stackables, kDungeonListDraws)
        << "band 1 drops every item of the list at draw 0";
    EXPECT_EQ(
        std::floor(s.inventory.beibao_count[static_cast<size_t>(*FindStack(s.inventory, "低级生命药剂"))]),
        51);
    EXPECT_TRUE(FindStack(s.inventory, "怒发冲冠"));
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_zhandou_fuben));
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_zhandou));
    EXPECT_TRUE(s.fight.guaji_zhong);
    EXPECT_EQ(s.fight.fuben_boshu, 0);
}

TEST_F(SpecialFightTest, BossVictoryOpensTheNextMapAndEndsInNormalIdling) {
    ASSERT_TRUE(ChallengeBoss(game));
    ScriptedRandom* rng = &Script({});
    BossBattleTick(game);  // 尚武村's boss has no randomised field
    EXPECT_EQ(rng->remaining(), 0u);
    ASSERT_EQ(s.screen.guaiwu_display[0].caption, "Boss(lv10)");
    const float reputation = s.character.shengwang;
    // The blow (target draw, six draws), the boss list at draw 0 (band 1), then one piece: count, chance,
    // type 武器, quality roll q = 5 (神话), and the generator's own draws.
    std::vector<double> draws = Then(Then({0.0}, kKillingBlow), Draws(77, 0.0));
    rng = &Script(Then(Then(draws, {0.0, 0.0}), PieceDraws(0.0, 0.05)));
    BossBattleTick(game);
    EXPECT_EQ(rng->remaining(), 0u);

    EXPECT_EQ(s.session.tally.boss_victories, 1u);
    EXPECT_NEAR(s.achievements.boss_cishu, 1, 1e-6);
    EXPECT_NEAR(s.character.shengwang - reputation, 50, 1e-3);
    // Band 1: the low potion of each group in every one of its 6, 6, 6 and 5 rounds, 体力药剂, 低级强化石,
    // 中级强化石 and 中级幸运石.
    EXPECT_EQ(s.session.tally.stackables, 27u);
    EXPECT_EQ(
        std::floor(s.inventory.beibao_count[static_cast<size_t>(*FindStack(s.inventory, "低级经验药剂"))]),
        5);
    EXPECT_FALSE(FindStack(s.inventory, "中级生命药剂"));
    EXPECT_EQ(s.session.tally.equipment[static_cast<size_t>(Quality::Shenhua)], 1u);

    EXPECT_TRUE(s.world.ditu_jiesuo[1]);
    EXPECT_TRUE(MapButtonVisible(s.world, 1));
    EXPECT_FALSE(s.world.ditu_jiesuo[2]);
    EXPECT_EQ(Lines().back(), "【系统】:恭喜您挑战Boss成功！");
    EXPECT_EQ(s.character.shengming_now, s.character.shengming_max);
    for (const MonsterRecord& m : s.fight.guaiwu) EXPECT_EQ(m, MonsterRecord{});
    EXPECT_TRUE(s.screen.guaiwu_display[0].caption.empty());
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_zhandou_Boss));
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_zhandou));
    EXPECT_TRUE(s.fight.guaji_zhong);
    EXPECT_EQ(BossButtonCaption(s), "00:15:00") << "a victory leaves the cooldown running";
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_Boss));
}

TEST_F(SpecialFightTest, BossVictoriesAtTheEndOfTheChain) {
    // 少林派 opens nothing; 丐帮 with a full backpack: band 3 drops all 77 rolls at draw 0 and the piece,
    // each lost with its line, and 少林派 still opens.
    struct Case {
        std::string_view name;
        bool full_backpack;
        size_t lost_lines;
        std::string_view opened;
    };
    for (const Case c : {Case{"少林派", false, 0, ""}, Case{"丐帮", true, 78, "少林派"}}) {
        SCOPED_TRACE(c.name);
        const int map = *MapIndex(c.name);
        s.screen.battle_log.clear();
        s.world.ditu_jiesuo.fill(false);
        s.world.ditu_jiesuo[static_cast<size_t>(map)] = true;
        SelectMap(game, map);
        const ItemRecord piece = s.inventory.beibao[0];  // the starter weapon: nothing stacks onto it
        for (int i = 0; c.full_backpack && i <= s.inventory.beibao_last; ++i) {
            s.inventory.beibao[static_cast<size_t>(i)] = piece;
            s.inventory.beibao_count[static_cast<size_t>(i)] = 1;
        }
        game.clock.start(TimerId::Tim_zhandou_Boss);
        PutMonster(0, 0, static_cast<float>(kMaps[static_cast<size_t>(map)].boss_level), "Boss");
        ScriptedRandom& rng = Script(Then(Draws(79, 0.0), PieceDraws(0.0, 0.5)));
        ResolveBossVictory(game);
        EXPECT_EQ(rng.remaining(), 2u) << "quality 5 picks five extra attributes";
        EXPECT_EQ(CountLines("【系统】:你的背包满了，请清理！ "), c.lost_lines);
        EXPECT_EQ(Lines().back(), "【系统】:恭喜您挑战Boss成功！");
        for (int k = 1; k < kMapCount; ++k) {
            EXPECT_EQ(s.world.ditu_jiesuo[static_cast<size_t>(k)], k == map || MapIndex(c.opened) == k) << k;
        }
        EXPECT_FALSE(game.clock.enabled(TimerId::Tim_zhandou_Boss));
    }
}

// A used-up experience potion empties its slot after every kind of victory, not only the normal one: a
// slot left at count 0 would go on showing its potion.
TEST_F(SpecialFightTest, UsedUpExperiencePotionEmptiesItsSlotInEveryMode) {
    struct Case {
        const char* mode;
        void (*victory)(Game&);
        std::vector<double> draws;  // no drop but the boss's one piece
    };
    const Case cases[] = {
        {"normal", ResolveVictory, Draws(7, 0.99)},
        {"dungeon", ResolveDungeonVictory, Draws(2, 0.99)},
        {"boss", ResolveBossVictory, Then(Then(Draws(77, 0.99), {0.0, 0.0}), PieceDraws(0.0, 0.99))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        s.screen.guaji_shezhi.jingyanyao = true;
        s.inventory.guajiyao[3] = BuildItemRecord("低级经验药剂");
        s.inventory.guajiyao_count[3] = 1;
        PutMonster(0, 0, 9);
        Script(c.draws);
        c.victory(game);
        EXPECT_TRUE(s.inventory.guajiyao[3].empty());
        EXPECT_EQ(s.inventory.guajiyao_count[3], 0);
    }
}

}  // namespace
}  // namespace mochuan::testing
