// The progress log keeps a day of minute samples and thins older ones to hours; the figures measure the last
// ten minutes; the side file reads back what it wrote and a damaged one starts a new log.
#include "progress/progress_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/game.h"
#include "flow/timers.h"

namespace mochuan {
namespace {

// Game minutes pass with experience and gold coming in at `per_minute` each.
void PassMinutes(GameState& s, int64_t minutes, double per_minute) {
    for (int64_t i = 0; i < minutes; ++i) {
        ++s.progress.minute;
        s.session.tally.jingyan += per_minute;
        s.character.jinbi += static_cast<float>(per_minute);
        TakeProgressSample(s);
    }
}

TEST(ProgressLog, KeepsADayOfMinutesThenOneAnHourForThirtyDays) {
    GameState s;
    TakeProgressSample(s);
    PassMinutes(s, 40LL * 24 * 60, 1);
    const ProgressLog& log = s.progress;
    ASSERT_EQ(log.minutes.size(), static_cast<size_t>(kMinuteSamples + 1));
    // Every minute of the last day, in order, however the dropped ones were reclaimed.
    for (size_t i = 0; i < log.minutes.size(); ++i) {
        const int64_t minute = log.minute - kMinuteSamples + static_cast<int64_t>(i);
        ASSERT_EQ(log.minutes[i].minute, minute);
        ASSERT_EQ(log.minutes[i].jingyan, static_cast<double>(minute));
    }
    ASSERT_FALSE(log.hours.empty());
    EXPECT_GE(log.hours.front().minute, log.minute - kHourSamples * 60);
    for (size_t i = 1; i < log.hours.size(); ++i)
        EXPECT_EQ(log.hours[i].minute - log.hours[i - 1].minute, 60);
    EXPECT_LT(log.hours.back().minute, log.minutes.front().minute);
    // A few hundred KB at most on disk.
    EXPECT_LT(ProgressText(log, 0).size(), 300'000u);
}

TEST(ProgressLog, ACopyOrAMoveHoldsJustTheKeptSamples) {
    GameState s;
    TakeProgressSample(s);
    PassMinutes(s, kMinuteSamples + 100, 1);  // a hundred minutes dropped, not yet reclaimed
    const auto minutes = [](const ProgressLog& log) {
        std::vector<int64_t> out;
        for (const ProgressSample& m : log.minutes) out.push_back(m.minute);
        return out;
    };
    const std::vector<int64_t> kept = minutes(s.progress);
    ASSERT_EQ(kept.front(), 100);

    ProgressLog copy = s.progress;
    EXPECT_EQ(minutes(copy), kept);
    copy = ProgressLog{};
    copy = s.progress;
    EXPECT_EQ(minutes(copy), kept);
    EXPECT_EQ(copy.minutes.front().minute, 100);

    ProgressLog moved = std::move(copy);
    EXPECT_EQ(minutes(moved), kept);
    EXPECT_TRUE(copy.minutes.empty());  // NOLINT(bugprone-use-after-move): what a move leaves
    copy.minutes.push_back({7, 1, 0, 0});
    EXPECT_EQ(copy.minutes.front().minute, 7);
    copy = std::move(moved);
    EXPECT_EQ(minutes(copy), kept);
    EXPECT_TRUE(moved.minutes.empty());  // NOLINT(bugprone-use-after-move)
}

TEST(ProgressLog, FiguresMeasureTheLastTenMinutes) {
    GameState s;
    s.character.jingyan_now = 1000;
    s.character.jingyan_max = 10000;
    TakeProgressSample(s);
    EXPECT_FALSE(RatesOf(s).hours_to_next_level);  // one sample measures nothing
    PassMinutes(s, 30, 100);
    PassMinutes(s, 10, 300);  // only this pace counts
    const ProgressRates r = RatesOf(s);
    EXPECT_DOUBLE_EQ(r.jingyan_per_hour, 300 * 60);
    EXPECT_DOUBLE_EQ(r.jinbi_per_hour, 300 * 60);
    ASSERT_TRUE(r.hours_to_next_level);
    EXPECT_DOUBLE_EQ(*r.hours_to_next_level, 9000.0 / (300 * 60));

    // Shopping counts nothing against the gold pace: only the minute of the purchase brings none.
    s.character.jinbi -= 31000;
    PassMinutes(s, 1, 300);
    EXPECT_DOUBLE_EQ(RatesOf(s).jinbi_per_hour, 9 * 300 * 6);
    EXPECT_DOUBLE_EQ(RatesOf(s).jingyan_per_hour, 300 * 60);
}

TEST(ProgressLog, TheLogReadsBackExactlyAndADamagedOneIsRefused) {
    GameState s;
    s.character.dengji = 3.000101f;
    TakeProgressSample(s);
    PassMinutes(s, 2 * 24 * 60, 7.5);
    const double jingyan = s.progress.jingyan_before + 12345.5;

    const std::optional<ProgressLog> back = ProgressFromJson(ProgressJson(s.progress, jingyan));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->minute, s.progress.minute);
    EXPECT_EQ(back->jingyan_before, jingyan);
    ASSERT_EQ(back->minutes.size(), s.progress.minutes.size());
    ASSERT_EQ(back->hours.size(), s.progress.hours.size());
    for (size_t k = 0; k < back->minutes.size(); ++k) {
        EXPECT_EQ(back->minutes[k].minute, s.progress.minutes[k].minute);
        EXPECT_EQ(back->minutes[k].dengji, s.progress.minutes[k].dengji);
        EXPECT_EQ(back->minutes[k].jingyan, s.progress.minutes[k].jingyan);
        EXPECT_EQ(back->minutes[k].jinbi, s.progress.minutes[k].jinbi);
    }

    const std::pair<const char*, std::function<void(nlohmann::json&)>> damage[] = {
        {"a sample out of order", [](nlohmann::json& j) { std::swap(j["minutes"][0], j["minutes"][1]); }},
        {"a sample after the log's minute",
         [](nlohmann::json& j) { j["minutes"].back()[0] = j["minute"].get<int64_t>() + 1; }},
        {"a figure that is no number", [](nlohmann::json& j) { j["hours"][0][3] = nullptr; }},
        {"a sample of three figures", [](nlohmann::json& j) { j["hours"][0].erase(3); }},
        {"more minute samples than a day",
         [](nlohmann::json& j) {
             for (int k = 0; k < kMinuteSamples + 2; ++k) j["minutes"].push_back({0, 1, 0, 0});
         }},
        {"no experience", [](nlohmann::json& j) { j.erase("jingyan"); }},
    };
    for (const auto& [name, change] : damage) {
        SCOPED_TRACE(name);
        nlohmann::json j = ProgressJson(s.progress, jingyan);
        change(j);
        EXPECT_FALSE(ProgressFromJson(j));
    }
}

}  // namespace
}  // namespace mochuan
