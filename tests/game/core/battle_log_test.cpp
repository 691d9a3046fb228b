#include <gtest/gtest.h>

#include "core/battle_log.h"

namespace mochuan {
namespace {

TEST(BattleLog, RunsKeepTheirColourWeightAndText) {
    BattleLog log;
    log.append("【战斗】:", logcolour::kRed, true);
    log.append("王书之(lv7)", logcolour::kBrown, true);
    log.extend(" ");
    log.append("闪避", logcolour::kYellow, false);
    log.end_line();
    ASSERT_EQ(log.runs().size(), 3u);
    EXPECT_EQ(log.run_text(log.runs()[1]), "王书之(lv7) ");
    EXPECT_EQ(log.runs()[1].rgb, logcolour::kBrown);
    EXPECT_TRUE(log.runs()[1].bold);
    EXPECT_EQ(log.run_text(log.runs()[2]), "闪避\n");  // the line feed ends the last run
    EXPECT_FALSE(log.runs()[2].bold);
    EXPECT_EQ(log.line_count(), 1u);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"【战斗】:王书之(lv7) 闪避"});
}

TEST(BattleLog, NoticesAndClear) {
    BattleLog log;
    LogBattleNotice(log, "副本战斗开始！");
    LogSystemNotice(log, "挑战Boss失败");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"【战斗】:副本战斗开始！", "【系统】:挑战Boss失败"}));
    EXPECT_EQ(log.runs()[0].rgb, logcolour::kRed);
    EXPECT_EQ(log.runs()[1].rgb, logcolour::kBlue);
    EXPECT_EQ(log.runs()[2].rgb, logcolour::kBlue);
    EXPECT_EQ(log.end_serial(), 4u);
    log.clear();
    EXPECT_TRUE(log.text().empty());
    EXPECT_EQ(log.line_count(), 0u);
    EXPECT_EQ(log.clears(), 1u);
    EXPECT_EQ(log.first_serial(), 4u);  // serials go on, so a window knows which runs are new
    log.extend("x");
    EXPECT_EQ(log.runs()[0].rgb, logcolour::kBlack);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"x"});
}

TEST(BattleLog, NeverHoldsMoreThanItsCap) {
    BattleLog log;
    const size_t total = BattleLog::kMaxLines * 3 + 7;
    for (size_t k = 0; k < total; ++k) LogSystemNotice(log, std::to_string(k));
    EXPECT_LE(log.line_count(), BattleLog::kMaxLines);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), log.line_count());
    // The newest lines are kept in order, and the serials still point at the right runs.
    EXPECT_EQ(lines.back(), "【系统】:" + std::to_string(total - 1));
    EXPECT_EQ(lines.front(), "【系统】:" + std::to_string(total - lines.size()));
    EXPECT_EQ(log.end_serial(), total * 2);
    EXPECT_EQ(log.first_serial(), (total - lines.size()) * 2);
    EXPECT_EQ(log.run_text(log.runs()[0]), "【系统】:");
}

TEST(BattleLog, AMutedLogKeepsNothingAndKnowsItLacksLinesUntilTheNextClear) {
    BattleLog log;
    LogSystemNotice(log, "before");
    log.set_kept(false);
    EXPECT_TRUE(log.complete());  // muting alone loses nothing
    LogBattleNotice(log, "muted");
    log.extend("x");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"【系统】:before"});
    EXPECT_EQ(log.line_count(), 1u);
    EXPECT_FALSE(log.complete());
    log.set_kept(true);
    LogSystemNotice(log, "after");
    EXPECT_FALSE(log.complete());  // the muted line is still missing before this one
    log.clear();
    LogSystemNotice(log, "new");
    EXPECT_TRUE(log.complete());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"【系统】:new"});
    // A rule that does not build its line while muted only notes it.
    log.set_kept(false);
    EXPECT_FALSE(log.kept());
    log.pass_over();
    EXPECT_FALSE(log.complete());
}

}  // namespace
}  // namespace mochuan
