#include "progress/progress_log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <type_traits>

#include "engine/game.h"
#include "saved/json_number.h"
#include "saved/saved_field.h"

namespace mochuan {
namespace {

// A figure in a few characters: 950, 1.2万, 3.4亿.
std::string Short(double v) {
    const double a = std::fabs(v);
    double shown = v;
    const char* unit = "";
    if (a >= 1e8) {
        shown = v / 1e8;
        unit = "亿";
    } else if (a >= 1e4) {
        shown = v / 1e4;
        unit = "万";
    }
    char buf[32];
    const bool whole = *unit == '\0';
    const auto r = whole ? std::to_chars(buf, buf + sizeof buf, std::llround(shown))
                         : std::to_chars(buf, buf + sizeof buf, std::round(shown * 10) / 10,
                                         std::chars_format::fixed, 1);
    return std::string(buf, r.ptr) + unit;
}

// The shortest text that reads back to the same value.
}  // namespace

ProgressSample SampleNow(const GameState& s) {
    return ProgressSample{s.progress.minute, s.character.dengji,
                          s.progress.jingyan_before + s.session.tally.jingyan,
                          static_cast<double>(s.character.jinbi)};
}

void TakeProgressSample(GameState& s) {
    ProgressLog& log = s.progress;
    if (!log.minutes.empty() && log.minutes.back().minute == log.minute) log.minutes.pop_back();
    log.minutes.push_back(SampleNow(s));
    // Older than a day: one an hour is kept.
    const int64_t day_ago = log.minute - kMinuteSamples;
    size_t old = 0;
    while (old < log.minutes.size() && log.minutes[old].minute < day_ago) ++old;
    for (size_t i = 0; i < old; ++i) {
        const ProgressSample& m = log.minutes[i];
        if (log.hours.empty() || m.minute - log.hours.back().minute >= 60) log.hours.push_back(m);
    }
    log.minutes.drop_front(old);
    // The hours are in order: those older than thirty days are at the front.
    const int64_t month_ago = log.minute - kHourSamples * 60;
    size_t stale = 0;
    while (stale < log.hours.size() && log.hours[stale].minute < month_ago) ++stale;
    log.hours.drop_front(stale);
    s.touch(dirty::kStats);
}

void ProgressSecondTick(Game& game) {
    ProgressLog& log = game.state.progress;
    if (++log.seconds < 60) return;
    log.seconds = 0;
    ++log.minute;
    TakeProgressSample(game.state);
}

ProgressRates RatesOf(const GameState& s) {
    ProgressRates r;
    const SampleQueue<ProgressSample>& m = s.progress.minutes;
    if (m.size() < 2) return r;
    const ProgressSample& last = m.back();
    auto first = std::lower_bound(m.begin(), m.end(), last.minute - kRateMinutes,
                                  [](const ProgressSample& x, int64_t minute) { return x.minute < minute; });
    if (first->minute == last.minute) return r;
    const double hours = static_cast<double>(last.minute - first->minute) / 60.0;
    r.jingyan_per_hour = (last.jingyan - first->jingyan) / hours;
    // Gold counts what came in: a purchase between two samples is the player's, not the idling's pace.
    double gained = 0;
    for (auto it = first; it + 1 != m.end(); ++it) gained += std::max(0.0, (it + 1)->jinbi - it->jinbi);
    r.jinbi_per_hour = gained / hours;
    if (r.jingyan_per_hour > 0) {
        const double missing = std::max(
            0.0, static_cast<double>(s.character.jingyan_max) - static_cast<double>(s.character.jingyan_now));
        r.hours_to_next_level = missing / r.jingyan_per_hour;
    }
    return r;
}

std::string RatesLine(const ProgressRates& r) {
    std::string line =
        "经验 " + Short(r.jingyan_per_hour) + "/时  金币 " + Short(r.jinbi_per_hour) + "/时  升级 ";
    if (!r.hours_to_next_level) return line + "—";
    const double h = *r.hours_to_next_level;
    if (h < 1) return line + std::to_string(static_cast<int>(std::ceil(h * 60))) + "分";
    return line + Short(std::round(h * 10) / 10 >= 100 ? std::round(h) : h) + "时";
}

void AdoptProgress(GameState& s, std::optional<ProgressLog> log) {
    s.progress = log ? std::move(*log) : ProgressLog{};
    // The log counts the experience of earlier starts; this game's victories count on top of it.
    s.progress.jingyan_before -= s.session.tally.jingyan;
    TakeProgressSample(s);
}

}  // namespace mochuan
