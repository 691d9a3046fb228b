#include <gtest/gtest.h>

#include <algorithm>

#include "combat/strike.h"
#include "core/item_catalogue.h"
#include "fight_fixture.h"

namespace mochuan::testing {
namespace {

class StrikeTest : public FightTest {
  protected:
    StrikeTest() {
        PlainCharacter();
        s.stats.pugong = 18;  // with r6 = 0 a plain blow does Int(0.85 · 18) = 15
        s.fight.guaiwu_count = 3;
    }
    void PutPotion(int slot, const char* name, float count) {
        s.inventory.guajiyao[static_cast<size_t>(slot)] = BuildItemRecord(name);
        s.inventory.guajiyao_count[static_cast<size_t>(slot)] = count;
    }
};

// Hit margins of the character's blow: it lands when shanbi·r3/3 < A·r1 + H·r2, strictly.
struct HitCase {
    const char* what;
    float mingzhong, shanbi, yudi_level;
    double r1, r2, r3;
    bool hits;
};

TEST_F(StrikeTest, CharacterHitMargins) {
    const HitCase cases[] = {
        {"margin 0, 500/3·r3 < 100·r2", 100, 500, 0, 0.9, 0.5, 0.29, true},
        {"margin 0, just above", 100, 500, 0, 0.9, 0.5, 0.31, false},
        {"margin 0, equal sides dodge", 100, 300, 0, 0.9, 0.5, 0.5, false},
        {"御敌千钧 10 raises the hit to 110", 100, 300, 10, 0.9, 0.5, 0.54, true},
        {"same draws without the passive", 100, 300, 0, 0.9, 0.5, 0.54, false},
        {"positive margin A = 100 counts r1", 400, 300, 0, 0.5, 0.0, 0.49, true},
        {"positive margin, just above", 400, 300, 0, 0.5, 0.0, 0.51, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        s.stats.mingzhong = c.mingzhong;
        s.skills.jineng[7].dengji = c.yudi_level;
        s.screen.battle_log.clear();
        MonsterRecord& m = PutMonster(0, 100);
        m.shanbi = c.shanbi;
        ScriptedRandom& rng = Script({c.r1, c.r2, c.r3, 0.5, 0.5, 0.0});
        StrikeMonster(game, 0, 1, 1, 1, 1);
        EXPECT_EQ(rng.remaining(), c.hits ? 0u : 3u);  // a hit takes six draws, a dodge three
        EXPECT_EQ(m.shengming_now, c.hits ? 85 : 100);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0], c.hits ? "【战斗】:你 对 王书之(lv1) 造成 15 点伤害"
                                     : "【战斗】:你 对 王书之(lv1) 的攻击被闪避了");
    }
}

// The monster's blow: its margin floors at 1 (not 0), and 乾转挪移 raises the character's dodge.
TEST_F(StrikeTest, MonsterHitMargins) {
    const HitCase cases[] = {
        // mingzhong is the monster's, shanbi the character's, yudi_level stands for 乾转挪移 here.
        {"margin floors at 1: 50 < 1·0.9 + 50", 100, 500, 0, 0.9, 0.5, 0.3, true},
        {"the floor of 1 counts only through r1", 100, 500, 0, 0.0, 0.5, 0.3, false},
        {"乾转挪移 10: dodge 550", 100, 500, 10, 0.9, 0.5, 0.3, false},
        {"positive margin", 400, 300, 0, 0.5, 0.0, 0.49, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        s.stats.shanbi = c.shanbi;
        s.skills.jineng[3].dengji = c.yudi_level;
        s.character.shengming_now = 1000;
        MonsterRecord& m = PutMonster(0, 100);
        m.mingzhong = c.mingzhong;
        m.pugong = 18;
        ScriptedRandom& rng = Script({c.r1, c.r2, c.r3, 0.5, 0.5, 0.0});
        StrikeCharacter(game, 0, 1, 1, 1);
        EXPECT_EQ(rng.remaining(), c.hits ? 0u : 3u);
        EXPECT_EQ(s.character.shengming_now, c.hits ? 985 : 1000);
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "【战斗】:王书之(lv1) 对 你 造成 15 点伤害");
    EXPECT_EQ(lines[1], "【战斗】:王书之(lv1) 对 你 的攻击被闪避了");
}

// Critical blows: the margin C = baoji·(1 + L11/100) - kangbao becomes 1 when negative; a blow is
// critical when kangbao·r5 < C·r4/10. The character's factor is 1 + 2X/(1.5·jianshang + X).
struct CritCase {
    const char* what;
    float baoji, kangbao, baoshang, jianshang, nufa_level;
    double r4, r5;
    float damage;
};

TEST_F(StrikeTest, CharacterCriticalBlows) {
    const CritCase cases[] = {
        {"resistance above the chance leaves a margin of 1", 50, 100, 150, 100, 0, 0.5, 0.0004, 30},
        {"margin of 1, just too high a roll", 50, 100, 150, 100, 0, 0.5, 0.0006, 15},
        {"margin 200: 100·r5 < 20·r4", 300, 100, 150, 100, 0, 0.5, 0.09, 30},
        {"margin 200, no critical", 300, 100, 150, 100, 0, 0.5, 0.11, 15},
        {"怒发冲冠 10 makes 125 critical damage count as 150", 300, 100, 125, 100, 10, 0.5, 0.09, 30},
        {"critical damage 150 against reduction 300: factor 1 + 300/600", 300, 100, 150, 300, 0, 0.5, 0.09,
         22},
    };
    s.stats.mingzhong = 1000;
    for (const CritCase& c : cases) {
        SCOPED_TRACE(c.what);
        s.stats.baoji = c.baoji;
        s.stats.baoshang = c.baoshang;
        s.skills.jineng[15].dengji = c.nufa_level;
        s.screen.battle_log.clear();
        MonsterRecord& m = PutMonster(0, 100);
        m.kangbao = c.kangbao;
        m.jianshang = c.jianshang;
        Script({0.5, 0.5, 0.0, c.r4, c.r5, 0.0});
        StrikeMonster(game, 0, 1, 1, 1, 1);
        EXPECT_EQ(100 - m.shengming_now, c.damage);
        const bool crit = c.damage != 15;
        EXPECT_EQ(Lines()[0].ends_with("（暴击）"), crit);
        // The damage run is magenta, bold only when critical.
        const auto& runs = s.screen.battle_log.runs();
        const auto it = std::find_if(runs.begin(), runs.end(),
                                     [](const LogRun& r) { return r.rgb == logcolour::kMagenta; });
        ASSERT_NE(it, runs.end());
        EXPECT_EQ(it->bold, crit);
    }
}

TEST_F(StrikeTest, CriticalBlowWithoutCriticalDamageOnEitherSideKeepsItsDamage) {
    // 2·0 / (1.5·0 + 0) has no value: such a blow counts with a factor of 1 instead of failing.
    s.stats.mingzhong = 1000;
    s.stats.baoji = 300;
    s.stats.baoshang = 0;
    MonsterRecord& m = PutMonster(0, 100);
    Script({0.5, 0.5, 0.0, 0.5, 0.0, 0.0});
    StrikeMonster(game, 0, 1, 1, 1, 1);
    EXPECT_EQ(m.shengming_now, 85);
    EXPECT_EQ(Lines()[0], "【战斗】:你 对 王书之(lv1) 造成 15 点伤害（暴击）");

    s.stats.jianshang = 0;
    m.mingzhong = 100;
    m.pugong = 18;
    m.baoji = 10;
    m.baoshang = 0;
    Script({0.5, 0.5, 0.0, 0.5, 0.0, 0.0});
    StrikeCharacter(game, 0, 1, 1, 1);
    EXPECT_EQ(s.character.shengming_now, 1000 - 15);
}

TEST_F(StrikeTest, MonsterBlowsUseOnePointFiveWhenCriticalAndSingleArithmetic) {
    s.stats.shanbi = 0;
    s.stats.kangbao = 0;
    s.stats.jianshang = 0;
    MonsterRecord& m = PutMonster(0, 100);
    m.mingzhong = 100;
    m.pugong = 18;
    m.baoji = 10;
    m.baoshang = 150;  // factor 1 + 1.5·150 / (0 + 150) = 2.5
    Script({0.5, 0.5, 0.0, 0.5, 0.0, 0.0});
    StrikeCharacter(game, 0, 1, 1, 1);
    EXPECT_EQ(s.character.shengming_now, 1000 - 38);  // Int(15.3 · 2.5)
    EXPECT_EQ(Lines()[0], "【战斗】:王书之(lv1) 对 你 造成 38 点伤害（暴击）");

    // No critical, in Single arithmetic: 0.15 · 711 · 0.203 + 0.85 · 711 comes to 626 (doubles: 625.99994).
    m.pugong = 711;
    m.baoji = 0;
    s.character.shengming_now = s.character.shengming_max = 10000;
    Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.203});
    StrikeCharacter(game, 0, 1, 1, 1);
    EXPECT_EQ(s.character.shengming_now, 10000 - 626);
}

// Potions of the idle slots multiply the damage after the Int, before the floor of 1; a dodged blow
// still uses one; the last one empties the slot.
struct PotionCase {
    const char* name;
    bool setting;
    float count;
    float pufang;  // the target's normal defence: 1000 leaves a damage of 0 before the floor
    bool dodged;
    float lost;
    float count_after;
};

TEST_F(StrikeTest, AttackPotions) {
    const PotionCase cases[] = {
        {"低级攻击药剂", true, 5, 0, false, 16.5f, 4},
        {"中级攻击药剂", true, 5, 0, false, 18, 4},
        {"高级攻击药剂", true, 1, 0, false, 19.5f, 0},
        {"低级攻击药剂", false, 5, 0, false, 15, 5},
        {"小麦", true, 5, 0, false, 15, 4},
        {"低级攻击药剂", true, 5, 1000, false, 1, 4},
        {"低级攻击药剂", false, 5, 1000, false, 1, 5},
        {"低级攻击药剂", true, 1, 0, true, 0, 0},
    };
    s.stats.mingzhong = 1000;
    for (const PotionCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.setting ? " on" : " off"));
        s.screen.battle_log.clear();
        PutPotion(1, c.name, c.count);
        s.screen.guaji_shezhi.gongjiyao = c.setting;
        MonsterRecord& m = PutMonster(0, 100);
        m.pufang = c.pufang;
        if (c.dodged) {
            m.shanbi = 1e6f;
            s.stats.mingzhong = 0;
            Script(kDodged);
        } else {
            s.stats.mingzhong = 1000;
            Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.0});
        }
        StrikeMonster(game, 0, 1, 1, 1, 1);
        EXPECT_EQ(100 - m.shengming_now, c.lost);
        EXPECT_EQ(s.inventory.guajiyao_count[1], c.count_after);
        EXPECT_EQ(s.inventory.guajiyao[1].empty(), c.count_after < 1);
        if (!c.dodged) {
            EXPECT_EQ(Lines()[0], "【战斗】:你 对 王书之(lv1) 造成 " +
                                      std::to_string(static_cast<int>(c.lost)) + " 点伤害");
        }
    }
}

TEST_F(StrikeTest, DefencePotions) {
    const PotionCase cases[] = {
        {"低级防御药剂", true, 5, 0, false, 13.5f, 4}, {"中级防御药剂", true, 5, 0, false, 12, 4},
        {"高级防御药剂", true, 2, 0, false, 10.5f, 1}, {"高级防御药剂", false, 2, 0, false, 15, 2},
        {"高级防御药剂", true, 5, 1000, false, 1, 4},  {"低级防御药剂", true, 1, 0, true, 0, 0},
    };
    for (const PotionCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.setting ? " on" : " off"));
        PutPotion(2, c.name, c.count);
        s.screen.guaji_shezhi.fangyuyao = c.setting;
        s.character.shengming_now = 1000;
        s.stats.pufang = c.pufang;
        MonsterRecord& m = PutMonster(0, 100);
        m.pugong = 18;
        m.mingzhong = c.dodged ? 0 : 1000;
        s.stats.shanbi = c.dodged ? 1e6f : 0;
        Script(c.dodged ? std::vector<double>{0.0, 0.0, 0.9}
                        : std::vector<double>{0.5, 0.5, 0.0, 0.5, 0.9, 0.0});
        StrikeCharacter(game, 0, 1, 1, 1);
        EXPECT_EQ(1000 - s.character.shengming_now, c.lost);
        EXPECT_EQ(s.inventory.guajiyao_count[2], c.count_after);
        EXPECT_EQ(s.inventory.guajiyao[2].empty(), c.count_after < 1);
    }
}

// The potion's factor multiplies a Single damage in single precision: 3 × 1.1f is 3.3000002, where a
// product in double stored afterwards would give 3.2999999. Low HP keeps that last bit visible.
struct SinglePotionCase {
    const char* name;
    int slot;
    float factor;
};

TEST_F(StrikeTest, PotionFactorsMultiplyInSinglePrecision) {
    const SinglePotionCase cases[] = {
        {"低级攻击药剂", 1, 1.1f}, {"中级攻击药剂", 1, 1.2f}, {"高级攻击药剂", 1, 1.3f},
        {"低级防御药剂", 2, 0.9f}, {"中级防御药剂", 2, 0.8f}, {"高级防御药剂", 2, 0.7f},
    };
    s.screen.guaji_shezhi.gongjiyao = s.screen.guaji_shezhi.fangyuyao = true;
    s.stats.pugong = 4;  // with r6 = 0 a plain blow does Int(0.85 · 4) = 3
    s.stats.mingzhong = 1000;
    for (const SinglePotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PutPotion(c.slot, c.name, 5);
        MonsterRecord& m = PutMonster(0, 5);
        m.pugong = 4;
        m.mingzhong = 1000;
        s.character.shengming_now = 5;
        Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.0});
        if (c.slot == 1) {
            StrikeMonster(game, 0, 1, 1, 1, 1);
            EXPECT_EQ(m.shengming_now, 5.0f - 3.0f * c.factor);
        } else {
            StrikeCharacter(game, 0, 1, 1, 1);
            EXPECT_EQ(s.character.shengming_now, 5.0f - 3.0f * c.factor);
        }
    }
}

TEST_F(StrikeTest, MonsterBelowOneHpIsKilled) {
    s.stats.mingzhong = 1000;
    MonsterRecord& m = PutMonster(1, 15.5f);
    m.shengming_max = 100;
    Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.0});
    StrikeMonster(game, 1, 1, 1, 1, 1);
    EXPECT_EQ(m.shengming_now, 0);
    EXPECT_EQ(s.screen.guaiwu_display[1].bar, 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "【战斗】:你 对 王书之(lv1) 造成 15 点伤害");
    EXPECT_EQ(lines[1], "【系统】:你 干掉了 王书之(lv1)");
}

TEST_F(StrikeTest, SurvivingMonsterBarFollowsItsHp) {
    s.stats.mingzhong = 1000;
    PutMonster(0, 100);
    Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.0});
    StrikeMonster(game, 0, 1, 1, 1, 1);
    EXPECT_EQ(s.screen.guaiwu_display[0].bar, 833);  // Int(980 · 85 / 100)
}

// The bar is Int(980 × now / max) in that order: 15 damage leaves 12 of 27, a bar of Int(435.56) = 435,
// and 26 damage leaves 9 of 35, exactly 252 (now / max × 980 would give 251).
struct BarCase {
    float max, pugong;
    int bar;
};

TEST_F(StrikeTest, MonsterBarIsNineHundredEightyTimesHpOverMaximum) {
    const BarCase cases[] = {{27, 18, 435}, {35, 31, 252}, {70, 72, 126}, {100, 18, 833}};
    s.stats.mingzhong = 1000;
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.max);
        s.stats.pugong = c.pugong;  // with r6 = 0 a plain blow does Int(0.85 · pugong)
        PutMonster(0, c.max);
        Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.0});
        StrikeMonster(game, 0, 1, 1, 1, 1);
        EXPECT_EQ(s.screen.guaiwu_display[0].bar, c.bar);
    }
}

TEST(MonsterBarWidth, FullEmptyAndExactMultiples) {
    EXPECT_EQ(MonsterBarWidth(1850, 1850), kMonsterBarFull);
    // Full HP is a full bar, also where 980 × 1.47 / 1.47 comes out just under 980 in Singles (a fresh
    // monster, or one whose every blow so far missed).
    EXPECT_EQ(MonsterBarWidth(1.47f, 1.47f), kMonsterBarFull);
    EXPECT_EQ(MonsterBarWidth(0, 100), 0);
    EXPECT_EQ(MonsterBarWidth(0, 0), 0);  // an empty slot
    EXPECT_EQ(MonsterBarWidth(9, 35), 252);
    EXPECT_EQ(MonsterBarWidth(18, 70), 252);
    EXPECT_EQ(MonsterBarWidth(0.5f, 980), 0);
    // Single arithmetic: 980 × 348327 rounds down to a Single, so exactly half of this boss is 489, where
    // doubles would give 490.
    EXPECT_EQ(MonsterBarWidth(348327, 696654), 489);
}

TEST_F(StrikeTest, MultipliersScaleAttacksAndTheWholeDamage) {
    s.stats.mingzhong = 1000;
    s.stats.pugong = 10;
    s.stats.waigong = 10;
    s.stats.neigong = 10;
    MonsterRecord& m = PutMonster(0, 1000);
    m.waifang = 5;
    // B = 10·2 + (10·1 - 5) + 10 = 35; Int(1.5 · 0.85 · 35) = Int(44.625)
    Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.0});
    StrikeMonster(game, 0, 2, 1, 1, 1.5f);
    EXPECT_EQ(1000 - m.shengming_now, 44);

    // In Single arithmetic 0.15 · 711 · 0.203 + 0.85 · 711 comes to 626; doubles give 625.99994.
    s.stats.pugong = 711;
    s.stats.waigong = s.stats.neigong = 0;
    PutMonster(0, 10000);
    Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.203});
    StrikeMonster(game, 0, 1, 1, 1, 1);
    EXPECT_EQ(10000 - s.fight.guaiwu[0].shengming_now, 626);
}

TEST_F(StrikeTest, CharacterLeftWithAFractionIsStillAlive) {
    s.character.shengming_now = 15.4f;
    MonsterRecord& m = PutMonster(0, 100);
    m.mingzhong = 1000;
    m.pugong = 18;
    Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.0});
    StrikeCharacter(game, 0, 1, 1, 1);
    EXPECT_GT(s.character.shengming_now, 0);
    EXPECT_NEAR(s.character.shengming_now, 0.4f, 1e-5);
}

TEST_F(StrikeTest, CharacterHpNeverGoesBelowZero) {
    s.character.shengming_now = 5;
    MonsterRecord& m = PutMonster(0, 100);
    m.mingzhong = 1000;
    m.pugong = 18;
    Script({0.5, 0.5, 0.0, 0.5, 0.9, 0.0});
    StrikeCharacter(game, 0, 1, 1, 1);
    EXPECT_EQ(s.character.shengming_now, 0);
}

// The random live target: one draw chooses Int(guaiwu_count · r); when that slot is dead, where the draw
// fell inside it chooses among the live ones, so no further draw is taken.
struct TargetCase {
    const char* what;
    uint8_t count;
    std::array<float, 3> hp;
    double r;
    int target;  // -1: none
};

TEST_F(StrikeTest, RandomLiveTarget) {
    const TargetCase cases[] = {
        {"all alive: the draw's slot", 3, {5, 5, 5}, 0.5, 1},
        {"all alive, last slot", 3, {5, 5, 5}, 0.99, 2},
        {"dead middle, upper half of it", 3, {5, 0, 5}, 0.5, 2},
        {"dead middle, lower half of it", 3, {5, 0, 5}, 0.4, 0},
        {"a live slot above guaiwu_count is never chosen", 2, {0, 5, 5}, 0.1, 1},
        {"one monster a wave", 1, {5, 0, 0}, 0.7, 0},
        {"nobody alive", 3, {0, 0, 0}, 0.5, -1},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.what);
        s.fight.guaiwu_count = c.count;
        for (size_t i = 0; i < 3; ++i) s.fight.guaiwu[i].shengming_now = c.hp[i];
        ScriptedRandom rng({c.r});
        const auto target = PickRandomLiveMonster(s.fight, rng);
        EXPECT_EQ(rng.remaining(), 0u);
        EXPECT_EQ(target.value_or(-1), c.target);
    }
}

TEST_F(StrikeTest, RandomTargetChoiceIsUniformOverLiveMonsters) {
    // Slot 0 dead: draws spread evenly over [0, 1) land on slots 1 and 2 equally often.
    s.fight.guaiwu_count = 3;
    s.fight.guaiwu[0].shengming_now = 0;
    s.fight.guaiwu[1].shengming_now = s.fight.guaiwu[2].shengming_now = 5;
    int hits[3] = {0, 0, 0};
    for (int k = 0; k < 600; ++k) {
        ScriptedRandom rng({(k + 0.5) / 600});
        ++hits[*PickRandomLiveMonster(s.fight, rng)];
    }
    EXPECT_EQ(hits[0], 0);
    EXPECT_EQ(hits[1], 300);
    EXPECT_EQ(hits[2], 300);
}

}  // namespace
}  // namespace mochuan::testing
