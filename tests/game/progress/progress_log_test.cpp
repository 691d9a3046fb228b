// The progress log keeps a day of minute samples and thins older ones to hours; the figures measure the last
// ten minutes; the side file reads back what it wrote and a damaged one starts a new log.
#include "progress/progress_log.h"
#include "flow/side_record_progress.h"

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

TEST(ProgressLog, TheLogReadsBackExactlyAndDamageIsSkippedAlone) {
    GameState s;
    s.character.dengji = 3.000101f;
    TakeProgressSample(s);
    PassMinutes(s, 2 * 24 * 60, 7.5);
    const double jingyan = s.progress.jingyan_before + 12345.5;

    ReadNotes none;
    const std::optional<ProgressLog> back = ReadProgress(ProgressJson(s.progress, jingyan), none, "progress");
    EXPECT_TRUE(none.skipped.empty());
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

    // Damage is skipped alone: the rest of the log is taken.
    struct Damage {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        ptrdiff_t minutes_lost, hours_lost;
        double jingyan;
        bool noted;  // a skipped sample is told; a missing key takes its default quietly
    };
    const size_t most = static_cast<size_t>(kMinuteSamples) + 1;
    const Damage damage[] = {
        {"a sample out of order", [](nlohmann::json& j) { std::swap(j["minutes"][0], j["minutes"][1]); }, 1,
         0, jingyan, true},
        {"a sample after the log's minute",
         [](nlohmann::json& j) { j["minutes"].back()[0] = j["minute"].get<int64_t>() + 1; }, 1, 0, jingyan,
         true},
        {"a figure that is no number", [](nlohmann::json& j) { j["hours"][0][3] = "x"; }, 0, 1, jingyan,
         true},
        {"a sample of three figures: the fourth takes its default",
         [](nlohmann::json& j) { j["hours"][0].erase(3); }, 0, 0, jingyan, false},
        {"a fifth figure of a later version is ignored",
         [](nlohmann::json& j) { j["minutes"][0].push_back(17); }, 0, 0, jingyan, false},
        {"more minute samples than a day: the newest are kept",
         [](nlohmann::json& j) {
             const nlohmann::json last = j["minutes"].back();
             j["minutes"].erase(j["minutes"].size() - 1);
             for (int k = 0; k < kMinuteSamples + 2; ++k) j["minutes"].push_back({k, 1, 0, 0});
             j["minutes"].push_back(last);
         },
         0, 0, jingyan, true},
        {"no experience", [](nlohmann::json& j) { j.erase("jingyan"); }, 0, 0, 0, false},
        {"no hour samples", [](nlohmann::json& j) { j.erase("hours"); }, 0,
         static_cast<ptrdiff_t>(s.progress.hours.size()), jingyan, false},
    };
    for (const Damage& d : damage) {
        SCOPED_TRACE(d.name);
        nlohmann::json j = ProgressJson(s.progress, jingyan);
        d.change(j);
        ReadNotes notes;
        const ProgressLog read = ReadProgress(j, notes, "progress");
        EXPECT_EQ(read.minute, s.progress.minute);
        EXPECT_EQ(read.jingyan_before, d.jingyan);
        if (std::string(d.name).starts_with("more")) {
            EXPECT_EQ(read.minutes.size(), most);
            EXPECT_EQ(read.minutes.back().minute, s.progress.minutes.back().minute);
        } else {
            EXPECT_EQ(static_cast<ptrdiff_t>(read.minutes.size()),
                      static_cast<ptrdiff_t>(s.progress.minutes.size()) - d.minutes_lost);
        }
        EXPECT_EQ(static_cast<ptrdiff_t>(read.hours.size()),
                  static_cast<ptrdiff_t>(s.progress.hours.size()) - d.hours_lost);
        EXPECT_EQ(notes.skipped.size(), d.noted ? 1u : 0u);
    }
}

}  // namespace
}  // namespace mochuan
