// The progress log keeps a day of minute samples and thins older ones to hours; the figures measure the last
// ten minutes; the side file reads back what it wrote and a damaged one starts a new log.
#include "progress/progress_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/game.h"
#include "flow/timers.h"

namespace mochuan {
namespace {

// Game minutes pass with experience and gold coming in at `per_minute` each.
void PassMinutes(GameState& s, int64_t minutes, double per_minute) {
    for (int64_t i = 0; i < minutes; ++i) {
        ++s.jindu.minute;
        s.tally.jingyan += per_minute;
        s.jinbi += static_cast<float>(per_minute);
        TakeProgressSample(s);
    }
}

TEST(ProgressLog, KeepsADayOfMinutesThenOneAnHourForThirtyDays) {
    GameState s;
    TakeProgressSample(s);
    PassMinutes(s, 40LL * 24 * 60, 1);
    const ProgressLog& log = s.jindu;
    ASSERT_EQ(log.minutes.size(), static_cast<size_t>(kMinuteSamples + 1));
    EXPECT_EQ(log.minutes.front().minute, log.minute - kMinuteSamples);
    ASSERT_FALSE(log.hours.empty());
    EXPECT_GE(log.hours.front().minute, log.minute - kHourSamples * 60);
    for (size_t i = 1; i < log.hours.size(); ++i)
        EXPECT_EQ(log.hours[i].minute - log.hours[i - 1].minute, 60);
    EXPECT_LT(log.hours.back().minute, log.minutes.front().minute);
    // A few hundred KB at most on disk.
    EXPECT_LT(ProgressText(log, 0).size(), 300'000u);
}

TEST(ProgressLog, FiguresMeasureTheLastTenMinutes) {
    GameState s;
    s.jingyan_now = 1000;
    s.jingyan_max = 10000;
    TakeProgressSample(s);
    EXPECT_FALSE(RatesOf(s).hours_to_next_level);  // one sample measures nothing
    PassMinutes(s, 30, 100);
    PassMinutes(s, 10, 300);  // only this pace counts
    const ProgressRates r = RatesOf(s);
    EXPECT_DOUBLE_EQ(r.jingyan_per_hour, 300 * 60);
    EXPECT_DOUBLE_EQ(r.jinbi_per_hour, 300 * 60);
    ASSERT_TRUE(r.hours_to_next_level);
    EXPECT_DOUBLE_EQ(*r.hours_to_next_level, 9000.0 / (300 * 60));
}

TEST(ProgressLog, TheSideFileReadsBackAndADamagedOneStartsANewLog) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mochuan_progress_log_test";
    std::filesystem::remove_all(dir);
    GameSettings settings;
    settings.data_dir = dir;
    auto game = MakeGame(std::make_unique<SeededRandom>(1), settings);
    GameState& s = game->state;
    s.dengji = 3.000101f;
    TakeProgressSample(s);
    PassMinutes(s, 2 * 24 * 60, 7.5);
    std::filesystem::create_directories(game->save_dir());
    ASSERT_TRUE(WriteProgressFile(*game));

    auto again = MakeGame(std::make_unique<SeededRandom>(1), settings);
    again->state.dengji = s.dengji;
    RestoreProgress(*again);
    const ProgressLog& back = again->state.jindu;
    EXPECT_EQ(back.minute, s.jindu.minute);
    ASSERT_EQ(back.minutes.size(), s.jindu.minutes.size());
    ASSERT_EQ(back.hours.size(), s.jindu.hours.size());
    EXPECT_DOUBLE_EQ(back.minutes.back().jingyan, s.jindu.minutes.back().jingyan);
    EXPECT_EQ(back.hours.front().dengji, s.jindu.hours.front().dengji);

    // Cut short in the middle of a line.
    const std::filesystem::path file = ProgressFilePath(game->save_dir());
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, size / 2);
    auto damaged = MakeGame(std::make_unique<SeededRandom>(1), settings);
    RestoreProgress(*damaged);
    EXPECT_EQ(damaged->state.jindu.minute, 0);
    EXPECT_EQ(damaged->state.jindu.minutes.size(), 1u);
    EXPECT_TRUE(damaged->state.jindu.hours.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mochuan
