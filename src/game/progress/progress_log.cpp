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
template <typename T>
std::string Number(T v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <typename T>
bool ReadNumber(std::string_view word, T& out) {
    const auto r = std::from_chars(word.data(), word.data() + word.size(), out);
    return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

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

std::filesystem::path ProgressFilePath(const std::filesystem::path& save_dir) {
    return save_dir / "progress.txt";
}

std::string ProgressText(const ProgressLog& log, double jingyan_now) {
    std::string out = "mochuan-progress 1 " + std::to_string(log.minute) + " " + Number(jingyan_now) + "\n";
    auto line = [&out](char kind, const ProgressSample& p) {
        out += std::string(1, kind) + " " + std::to_string(p.minute) + " " + Number(p.dengji) + " " +
               Number(p.jingyan) + " " + Number(p.jinbi) + "\n";
    };
    for (const ProgressSample& h : log.hours) line('h', h);
    for (const ProgressSample& m : log.minutes) line('m', m);
    return out;
}

std::optional<ProgressLog> ParseProgress(std::string_view text) {
    ProgressLog log;
    bool header = false;
    double jingyan = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // a file cut short
        const std::vector<std::string_view> w = Words(text.substr(0, end));
        text.remove_prefix(end + 1);
        if (!header) {
            if (w.size() != 4 || w[0] != "mochuan-progress" || w[1] != "1" || !ReadNumber(w[2], log.minute) ||
                !ReadNumber(w[3], jingyan) || log.minute < 0)
                return std::nullopt;
            header = true;
            continue;
        }
        ProgressSample p;
        if (w.size() != 5 || (w[0] != "m" && w[0] != "h") || !ReadNumber(w[1], p.minute) ||
            !ReadNumber(w[2], p.dengji) || !ReadNumber(w[3], p.jingyan) || !ReadNumber(w[4], p.jinbi) ||
            p.minute < 0 || p.minute > log.minute)
            return std::nullopt;
        SampleQueue<ProgressSample>& into = w[0] == "m" ? log.minutes : log.hours;
        if (!into.empty() && into.back().minute >= p.minute) return std::nullopt;
        into.push_back(p);
    }
    if (!header || log.minutes.size() > static_cast<size_t>(kMinuteSamples + 1) ||
        log.hours.size() > static_cast<size_t>(kHourSamples + 1))
        return std::nullopt;
    log.jingyan_before = jingyan;
    return log;
}

namespace {

// A sample as the side record keeps it: one row of four figures. Columns keep their place for ever; a new
// figure is a new column at the end.
const std::array<SavedField<ProgressSample>, 4> kSampleColumns = {{
    {"minute", &ProgressSample::minute, 1, 0, 0},
    {"dengji", &ProgressSample::dengji},
    {"jingyan", &ProgressSample::jingyan},
    {"jinbi", &ProgressSample::jinbi},
}};

void WriteSamples(const SampleQueue<ProgressSample>& samples, JsonOut& out) {
    out.BeginArray();
    for (const ProgressSample& p : samples) WriteSavedRow(p, kSampleColumns, out);
    out.EndArray();
}

// The samples of a list in order, each at most as late as the log's minute and no more than the log keeps;
// any other is skipped alone.
SampleQueue<ProgressSample> ReadSamples(const nlohmann::json& j, int64_t log_minute, int64_t most,
                                        ReadNotes& notes, std::string_view where) {
    if (!j.is_array()) throw Unreadable("不是数组");
    SampleQueue<ProgressSample> out;
    size_t skipped = 0;
    for (const nlohmann::json& row : j) {
        ProgressSample p;
        try {
            ReadSavedRow(row, kSampleColumns, p);
        } catch (const std::exception&) {
            ++skipped;
            continue;
        }
        if (p.minute > log_minute || (!out.empty() && out.back().minute >= p.minute)) {
            ++skipped;
            continue;
        }
        out.push_back(p);
    }
    // The newest are kept when a list holds more than the log keeps.
    if (out.size() > static_cast<size_t>(most + 1)) {
        const size_t excess = out.size() - static_cast<size_t>(most + 1);
        out.drop_front(excess);
        skipped += excess;
    }
    if (skipped > 0) notes.Skip(where, std::to_string(skipped) + " 个样本不对");
    return out;
}

template <SampleQueue<ProgressSample> ProgressLog::*List, int64_t kMost>
SavedField<ProgressLog>::Custom SampleList() {
    return {[](const ProgressLog& log, JsonOut& out) { WriteSamples(log.*List, out); },
            [](const nlohmann::json& j, ProgressLog& log, ReadNotes& notes, std::string_view where) {
                log.*List = ReadSamples(j, log.minute, kMost, notes, where);
            }};
}

// Read in this order: the samples are checked against the log's minute.
const std::array<SavedField<ProgressLog>, 4> kProgressFields = {{
    {"minute", &ProgressLog::minute, 1, 0, 0},
    {"jingyan", &ProgressLog::jingyan_before},
    {"hours", SampleList<&ProgressLog::hours, kHourSamples>()},
    {"minutes", SampleList<&ProgressLog::minutes, kMinuteSamples>()},
}};

}  // namespace

void WriteProgress(const ProgressLog& log, JsonOut& out) {
    WriteSaved(log, kProgressFields, out);
}

ProgressLog ReadProgress(const nlohmann::json& j, ReadNotes& notes, std::string_view where) {
    ProgressLog log;
    ReadSaved(j, kProgressFields, log, notes, where);
    if (log.minute < 0) log.minute = 0;
    return log;
}

std::string ProgressJsonText(const ProgressLog& log, double jingyan) {
    ProgressLog kept = log;
    kept.jingyan_before = jingyan;
    std::string out;
    out.reserve(48 * (log.hours.size() + log.minutes.size()) + 64);
    JsonOut json(out);
    WriteProgress(kept, json);
    return out;
}

nlohmann::json ProgressJson(const ProgressLog& log, double jingyan) {
    return nlohmann::json::parse(ProgressJsonText(log, jingyan));
}

void AdoptProgress(GameState& s, std::optional<ProgressLog> log) {
    s.progress = log ? std::move(*log) : ProgressLog{};
    // The log counts the experience of earlier starts; this game's victories count on top of it.
    s.progress.jingyan_before -= s.session.tally.jingyan;
    TakeProgressSample(s);
}

}  // namespace mochuan
