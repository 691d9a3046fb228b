// The character's growth over game time: one sample a minute for a day, one an hour for thirty days. The
// battle frame shows experience and gold an hour and the time to the next level over the last ten minutes;
// the chart 进度图表 draws the samples. They are a part of the side record written with every save
// (flow/side_record_progress.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"

namespace mochuan {

class Game;

inline constexpr int64_t kMinuteSamples = 24 * 60;  // a day of minute samples
inline constexpr int64_t kHourSamples = 30 * 24;    // thirty days of hour samples
inline constexpr int64_t kRateMinutes = 10;         // the figures measure the last ten minutes

/// The sample of the game now.
ProgressSample SampleNow(const GameState& s);

/// Takes the sample of now at the current minute (replacing one of the same minute) and moves samples older
/// than a day to the hour samples, one an hour, and drops those older than thirty days.
void TakeProgressSample(GameState& s);

/// One second of game time: every sixtieth a minute ends and is sampled. Runs with the one-second tick.
void ProgressSecondTick(Game& game);

/// Experience and gold an hour over the last ten minutes of samples, and the hours to the next level at
/// that pace (none while no experience comes in). Gold counts only what came in, never what was spent.
struct ProgressRates {
    double jingyan_per_hour = 0;
    double jinbi_per_hour = 0;
    std::optional<double> hours_to_next_level;
};
ProgressRates RatesOf(const GameState& s);

/// The battle frame's line of figures, e.g. "经验 1.2万/时  金币 3500/时  升级 2.5时".
std::string RatesLine(const ProgressRates& r);

/// After a load: the log kept with the save (a new log when there is none), then a sample of now.
void AdoptProgress(GameState& s, std::optional<ProgressLog> log);

}  // namespace mochuan
