/*
 * Tests the statistics calculators on their own generators. `MonsterStatistics` takes exactly
 * twelve draws for each of `kStatisticsSamples` samples and yields fixed box values when every
 * draw is 0.5. `CharacterStatistics`, given its first result as a start, returns values close to
 * it and leaves the passed `GameState` unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/random.h"
#include "world/statistics.h"

namespace mochuan {
namespace {

TEST(Statistics, TheModelMonsterOfLevelOneAndItsDrawsInRecordOrder) {
    // Twelve draws a sample; all at 0.5 make every sample the same.
    ScriptedRandom rng(std::vector<double>(12 * kStatisticsSamples, 0.5));
    const StatisticsBoxes m = MonsterStatistics(rng, 1);
    EXPECT_EQ(rng.remaining(), 0u);
    EXPECT_EQ(m[0], 15000);
    const double attack = 3.5 + 4;  // B at level 1
    // 7.5·0.8 + 7.5·0.2·0.5 + 20 = 26.75, floored to 26.
    EXPECT_EQ(m[1], std::floor(attack * 0.8 + attack * 0.2 * 0.5 + 20));
    EXPECT_EQ(m[4], std::floor(25 * 0.8 + 25 * 0.2 * 0.5 + 1350));  // 命中
    EXPECT_EQ(m[10], std::floor(59 * 0.8 + 59 * 0.2 * 0.5 + 500));  // 闪避
}

TEST(Statistics, ASecondRunStartsFromTheFirstAverageAndThePlayersGameIsUntouched) {
    GameState s;
    s.gongfa = 1;
    s.dengji = 7;
    s.zhuangbei[0].leixing = "武器";
    s.zhuangbei[0].mingzi = "心爱的剑";
    const GameState before = s;
    SeededRandom rng(5);
    const StatisticsBoxes first = CharacterStatistics(s, rng, 50, 50);
    EXPECT_GT(first[0], 0);
    // Each box of the second run must fall within 5% (plus 1) of the first; a run that added onto
    // the first result would come out near double.
    const StatisticsBoxes second = CharacterStatistics(s, rng, 50, 50, first);
    for (size_t k = 0; k < first.size(); ++k) {
        EXPECT_GE(second[k], first[k] * 0.95) << k;  // close to the first, not double it
        EXPECT_LE(second[k], first[k] * 1.05 + 1) << k;
    }
    EXPECT_EQ(s.dengji, before.dengji);
    EXPECT_EQ(s.zhuangbei[0].mingzi, "心爱的剑");
    EXPECT_EQ(s.zhaojia, before.zhaojia);
}

}  // namespace
}  // namespace mochuan
