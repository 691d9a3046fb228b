/*
 * Tests single ticks of battle through NormalBattleTick and RunBattleTick on the FightTest
 * fixture. Each test gives a ScriptedRandom the exact sequence of draws the tick has to take, then
 * checks that none are left. An extra, missing or reordered draw therefore fails the test even
 * when the outcome matches. The fixture makes every blow miss. Tests that need hits raise
 * mingzhong, set the target's dodge to zero and script kHit. The checks cover log clearing, wave
 * building, skill trigger chances, area and single-target skills, defence by fight mode, defeat,
 * and the boss failure handler.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/battle_tick.h"
#include "combat/combat_skills.h"
#include "combat/defeat.h"
#include "combat/strike.h"
#include "combat/victory.h"
#include "core/kinds.h"
#include "fight_fixture.h"
#include "world/maps.h"

namespace mochuan::testing {
namespace {

// Every blow of these tests misses unless a test says otherwise: the character has no hit rating against
// a monster with dodge, and the monsters have no hit rating against a character with dodge.
class BattleTickTest : public FightTest {
  protected:
    BattleTickTest() {
        PlainCharacter();
        s.stats.shanbi = 100;
        s.fight.guaiwu_count = 1;
        PutMonster(0, 50).shanbi = 100;
    }
    // `skill` indexes kSkillNames; only the name and the level are written into the combat slot.
    void Equip(int slot, int skill, float level) {
        SkillRecord& r = s.fight.zhandoujineng[static_cast<size_t>(slot)];
        r.mingzi = std::string(kSkillNames[static_cast<size_t>(skill)]);
        r.dengji = level;
    }
    // Concatenates draw lists in order. The order in the script is the order in which the tick
    // consumes the draws.
    static std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
        std::vector<double> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    // kMonsterMisses is the three draws of a monster's blow that misses. kHit is the six draws of
    // a blow that lands.
    const std::vector<double> kMonsterMisses = {0.0, 0.0, 0.9};
    const std::vector<double> kHit = {0.5, 0.5, 0.0, 0.5, 0.9, 0.0};
};

// Counters of 98 and below only go up by one and keep the old line. From 99 upward the counter is
// reset to 0 and the log is emptied before the tick writes. That leaves 2 new lines instead of 3.
TEST_F(BattleTickTest, LogIsClearedOnTheHundredthTickBeforeAnythingIsWritten) {
    struct Case {
        uint8_t log_ticks_before;
        bool cleared;
    };
    for (const Case c : {Case{98, false}, Case{99, true}, Case{100, true}, Case{120, true}}) {
        SCOPED_TRACE(static_cast<int>(c.log_ticks_before));
        s.screen.battle_log.clear();
        LogSystemNotice(s.screen.battle_log, "旧的一行");
        s.fight.log_ticks = c.log_ticks_before;
        ScriptedRandom& rng = Script(Join({{0.0}, kDodged, kMonsterMisses}));
        NormalBattleTick(game);
        EXPECT_EQ(rng.remaining(), 0u);
        EXPECT_EQ(s.fight.log_ticks, c.cleared ? 0 : c.log_ticks_before + 1);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), c.cleared ? 2u : 3u);
        EXPECT_EQ(lines.front() == "【系统】:旧的一行", !c.cleared);
        EXPECT_EQ(lines.back(), "【战斗】:王书之(lv1) 对 你 的攻击被闪避了");
    }
}

// With every monster at zero HP, the tick only spawns the next wave: 19 draws. No one strikes, the
// character's HP is unchanged and the log stays empty.
TEST_F(BattleTickTest, AllDeadOnlyBuildsTheNextWave) {
    s.fight.guaiwu[0].shengming_now = 0;
    game.state.fight.ditu_mingcheng = "尚武村";
    s.character.dengji = 5;
    const float hp = s.character.shengming_now;
    ScriptedRandom& rng = Script(std::vector<double>(19, 0.5));  // level, three name picks, 15 fields
    NormalBattleTick(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_GT(s.fight.guaiwu[0].shengming_now, 0);
    EXPECT_EQ(s.character.shengming_now, hp);
    EXPECT_TRUE(Lines().empty());
}

// Trigger chances per tick: attack 2L + 8, area 2L + 28, defence 3L + 8, tested as C >= Int(r·100 + 1).
struct TriggerCase {
    int skill;
    float level;
    // The draw compared with the chance C; it triggers when C >= Int(roll·100 + 1).
    double roll;
    bool triggers;
};

TEST_F(BattleTickTest, SkillTriggerChances) {
    // Worked example: 突如其来 is an attack skill, so at level 10 C = 2·10 + 8 = 28. A roll of 0.275
    // gives Int(28.5) = 28, which triggers. A roll of 0.285 gives 29, which does not. Each pair
    // sits on the two sides of its chance.
    const TriggerCase cases[] = {
        {0, 10, 0.275, true}, {0, 10, 0.285, false},  // 突如其来 10: 28 %
        {12, 0, 0.075, true}, {12, 0, 0.085, false},  // 水火不容 0: 8 %
        {2, 10, 0.475, true}, {2, 10, 0.485, false},  // 流云回风 10: 48 %
        {14, 3, 0.335, true}, {14, 3, 0.345, false},  // 有的放矢 3: 34 %
        {1, 10, 0.375, true}, {1, 10, 0.385, false},  // 御弑有飞 10: 38 %
        {13, 1, 0.105, true}, {13, 1, 0.115, false},  // 别出心裁 1: 11 %
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(std::string(kSkillNames[static_cast<size_t>(c.skill)]) + " roll " +
                     std::to_string(c.roll));
        s.screen.battle_log.clear();
        s.fight.log_ticks = 0;
        Equip(0, c.skill, c.level);
        const SkillKind kind = kCombatSkills[static_cast<size_t>(c.skill)].kind;
        std::vector<double> draws;
        // A defence skill rolls in the monsters' phase, after the character's plain blow. A
        // triggered area skill skips the target draw that single-target and failed rolls take.
        if (kind == SkillKind::Defence) {
            draws = Join({{0.0}, kDodged, {c.roll}, kMonsterMisses});  // plain blow, then the roll
        } else if (kind == SkillKind::Area && c.triggers) {
            draws = Join({{c.roll}, kDodged, kMonsterMisses});  // the area blow needs no target draw
        } else {
            draws = Join({{c.roll, 0.0}, kDodged, kMonsterMisses});  // roll, target, blow
        }
        ScriptedRandom& rng = Script(draws);
        NormalBattleTick(game);
        EXPECT_EQ(rng.remaining(), 0u);
        const auto lines = Lines();
        const std::string used =
            "【战斗】:你 使用了 " + std::string(kSkillNames[static_cast<size_t>(c.skill)]);
        // The "used" line appears exactly once when the skill triggers and not at all otherwise.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), used), c.triggers ? 1 : 0);
    }
}

// Of three monsters, only the two alive are struck, so exactly two kHit blocks are scripted. The
// victory then takes five more draws.
TEST_F(BattleTickTest, AreaSkillHitsEveryLiveMonsterOnceAndTheVictoryFollows) {
    s.fight.guaiwu_count = 3;
    s.stats.mingzhong = 1000;
    s.stats.pugong = 18;
    PutMonster(0, 1, 1, "甲(lv1)");
    PutMonster(1, 0, 1, "乙(lv1)");  // already dead: skipped
    PutMonster(2, 1, 1, "丙(lv1)");
    Equip(0, 2, 10);  // 流云回风
    // Trigger, two blows that kill, then the victory's five stackable rolls (no map: no equipment).
    ScriptedRandom& rng = Script(Join({{0.0}, kHit, kHit, std::vector<double>(5, 0.99)}));
    const float hp = s.character.shengming_now;
    NormalBattleTick(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.achievements.shengli_cishu, 1.00000101f);
    EXPECT_EQ(s.character.shengming_now, hp);  // nobody struck back
    const std::vector<std::string> expected = {
        "【战斗】:你 使用了 流云回风", "【战斗】:你 对 甲(lv1) 造成 17 点伤害", "【系统】:你 干掉了 甲(lv1)",
        "【战斗】:你 对 丙(lv1) 造成 17 点伤害", "【系统】:你 干掉了 丙(lv1)"};
    EXPECT_EQ(Lines(), expected);  // Int(1.17 · 15.3) = 17
}

// The character's slot draw of 0.7 picks slot 1, whose roll of 0.99 fails. The monsters' slot draw
// of 0.2 picks slot 0, an attack skill, so no roll is taken. current_skill keeps the last slot
// drawn.
TEST_F(BattleTickTest, BothSlotsAttackSkillsLeaveTheMonstersPhasePlain) {
    Equip(0, 0, 10);
    Equip(1, 4, 10);
    // Character: slot draw (slot 1), failed roll, plain blow. Monsters: slot draw (slot 0), no roll.
    ScriptedRandom& rng = Script(Join({{0.7, 0.99, 0.0}, kDodged, {0.2}, kMonsterMisses}));
    NormalBattleTick(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.fight.current_skill.mingzi, "突如其来");
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(BattleTickTest, BothSlotsDefenceSkillsLeaveTheCharacterPhasePlain) {
    Equip(0, 1, 10);
    Equip(1, 5, 10);
    // Character: slot draw, no roll, plain blow. Monsters: slot draw (slot 1), roll fails.
    ScriptedRandom& rng = Script(Join({{0.2, 0.0}, kDodged, {0.9, 0.99}, kMonsterMisses}));
    NormalBattleTick(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.fight.current_skill.mingzi, "铜头铁盾");
}

TEST_F(BattleTickTest, SingleTargetSkillMultipliesItsAttack) {
    s.stats.mingzhong = 1000;
    s.stats.pugong = 10;
    s.stats.waigong = 10;
    s.stats.neigong = 10;
    // A thousand HP keeps the monster alive after the boosted blow, so the damage can be read from
    // what it lost.
    PutMonster(0, 1000).shanbi = 0;
    Equip(0, 12, 10);  // 水火不容: external and internal attack × 2
    ScriptedRandom& rng = Script(Join({{0.0, 0.0}, kHit, kMonsterMisses}));
    NormalBattleTick(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(1000 - s.fight.guaiwu[0].shengming_now, 42);  // Int(0.85 · (10 + 20 + 20))
}

// 别出心裁 raises 普防 in normal fights, 外防 and 内防 in dungeon and boss fights.
TEST_F(BattleTickTest, DefenceSkillRaisesTheDefencesOfTheFightMode) {
    struct Case {
        FightMode mode;
        float lost;
    };
    for (const Case c : {Case{FightMode::Normal, 4}, Case{FightMode::Dungeon, 6}, Case{FightMode::Boss, 6}}) {
        s.stats.pufang = 10;
        s.character.shengming_now = 1000;
        // The monster is set up afresh in each case, so the mode is the only thing that differs
        // between runs.
        MonsterRecord& m = PutMonster(0, 50);
        m.shanbi = 100;
        m.mingzhong = 1000;
        m.pugong = 18;
        Equip(0, 13, 10);
        ScriptedRandom& rng = Script(Join({{0.0}, kDodged, {0.0}, kHit}));
        // The rules are built by hand to choose the mode, with no failure handler.
        const FightRules rules{c.mode, SpawnWave, ResolveVictory, nullptr};
        RunBattleTick(game, rules);
        EXPECT_EQ(rng.remaining(), 0u);
        EXPECT_EQ(1000 - s.character.shengming_now, c.lost);  // 18 - 13 = 5 → 4; 18 - 10 = 8 → 6
    }
}

// The first monster misses and the second deals 15, taking all 10 HP. The third monster's blow is
// never scripted, so an empty script proves it never struck. After the defeat, HP is back at full,
// every monster is at zero and one defeat is tallied.
TEST_F(BattleTickTest, DefeatByTheSecondMonsterStopsTheThird) {
    s.fight.guaiwu_count = 3;
    s.character.shengming_now = 10;
    PutMonster(0, 50, 1, "甲(lv1)").shanbi = 100;
    MonsterRecord& killer = PutMonster(1, 50, 1, "乙(lv1)");
    killer.mingzhong = 1000;
    killer.pugong = 18;
    PutMonster(2, 50, 1, "丙(lv1)").mingzhong = 1000;
    ScriptedRandom& rng = Script(Join({{0.0}, kDodged, kMonsterMisses, kHit}));
    NormalBattleTick(game);
    EXPECT_EQ(rng.remaining(), 0u);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "【战斗】:乙(lv1) 对 你 造成 15 点伤害");
    EXPECT_EQ(lines[3], "【系统】:你 被 乙(lv1) 干掉了");
    EXPECT_EQ(s.character.shengming_now, s.character.shengming_max);
    for (const MonsterRecord& m : s.fight.guaiwu) EXPECT_EQ(m.shengming_now, 0);
    EXPECT_EQ(s.screen.guaiwu_display[2].caption, "丙(lv1)");  // captions stay until the next wave
    EXPECT_EQ(s.session.tally.defeats, 1u);
}

// The kill lands, but with under one HP the character gets no victory: no win counted, no gold, HP
// unchanged. With a map set, the next tick builds a wave.
TEST_F(BattleTickTest, NoRewardBelowOneHpAndTheNextTickBuildsAWave) {
    s.character.shengming_now = 0.4f;
    s.stats.mingzhong = 1000;
    s.stats.pugong = 18;
    PutMonster(0, 1).shanbi = 0;
    ScriptedRandom& rng = Script(Join({{0.0}, kHit}));
    NormalBattleTick(game);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(s.achievements.shengli_cishu, 0);
    EXPECT_EQ(s.character.jinbi, 0);
    EXPECT_EQ(s.character.shengming_now, 0.4f);

    s.fight.ditu_mingcheng = "尚武村";
    s.character.dengji = 1;
    Script(std::vector<double>(19, 0.5));
    NormalBattleTick(game);
    EXPECT_GT(s.fight.guaiwu[0].shengming_now, 0);
}

// HandleBossFailure runs right after the defeat line. It stops the boss timer, restarts the normal
// fight timer, sets guaji_zhong, zeroes the boss cooldown, clears the boss caption and restores
// full HP.
TEST_F(BattleTickTest, BossRulesCallTheirFailureRightAfterTheDefeat) {
    s.fight.ditu_mingcheng = "尚武村";
    s.character.shengming_now = 10;
    MonsterRecord& boss = PutMonster(0, 50, 10, "Boss(lv10)");
    boss.mingzhong = 1000;
    boss.pugong = 18;
    game.clock.start(TimerId::Tim_zhandou_Boss);
    s.cooldowns.boss.fen = 15;
    const FightRules rules{FightMode::Boss, SpawnBoss, ResolveVictory, HandleBossFailure};
    ScriptedRandom& rng = Script(Join({{0.0}, kDodged, kHit}));
    RunBattleTick(game, rules);
    EXPECT_EQ(rng.remaining(), 0u);
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "【系统】:你 被 Boss(lv10) 干掉了");
    EXPECT_EQ(lines.back(), "【系统】:挑战Boss失败");
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_zhandou_Boss));
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_zhandou));
    EXPECT_TRUE(s.fight.guaji_zhong);
    EXPECT_EQ(s.cooldowns.boss.fen, 0);
    EXPECT_TRUE(s.screen.guaiwu_display[0].caption.empty());
    EXPECT_EQ(s.character.shengming_now, s.character.shengming_max);
}

}  // namespace
}  // namespace mochuan::testing
