/*
 * Keeps the progress log in two forms. ProgressText and ParseProgress handle the old line text: a
 * header with the log's minute and experience, then 'h' and 'm' sample lines. WriteProgress and
 * ReadProgress handle the JSON object through the kProgressFields table, whose two sample lists
 * use the custom writer and reader that SampleList builds. ProgressJsonText and ProgressJson pass
 * WriteProgress a copy of the log with jingyan_before replaced.
 */
#include "flow/side_record_progress.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <vector>

#include "progress/progress_log.h"
#include "saved/json_number.h"

namespace mochuan {
namespace {

// to_chars with no format gives a double in its shortest form that reads back the same, and an
// integer in plain decimal.
template <typename T>
std::string Number(T v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The whole word must be consumed: "12x" fails, and so does an empty word.
template <typename T>
bool ReadNumber(std::string_view word, T& out) {
    const auto r = std::from_chars(word.data(), word.data() + word.size(), out);
    return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

// Unlike PlotWords, runs of spaces collapse and leading or trailing spaces are dropped: "  m  5 "
// gives "m" and "5".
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

std::filesystem::path ProgressFilePath(const std::filesystem::path& save_dir) {
    return save_dir / "progress.txt";
}

std::string ProgressText(const ProgressLog& log, double jingyan_now) {
    std::string out = "mochuan-progress 1 " + std::to_string(log.minute) + " " + Number(jingyan_now) + "\n";
    auto line = [&out](char kind, const ProgressSample& p) {
        out += std::string(1, kind) + " " + std::to_string(p.minute) + " " + Number(p.dengji) + " " +
               Number(p.jingyan) + " " + Number(p.jinbi) + "\n";
    };
    // Hours are written before minutes. ParseProgress accepts the kinds in any mix, since it
    // checks the order of each list on its own.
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
        // Text whose last line has no '\n' is rejected.
        if (end == std::string_view::npos) return std::nullopt;  // a file cut short
        const std::vector<std::string_view> w = Words(text.substr(0, end));
        text.remove_prefix(end + 1);
        // The first line must be the header, and its minute must not be negative.
        if (!header) {
            if (w.size() != 4 || w[0] != "mochuan-progress" || w[1] != "1" || !ReadNumber(w[2], log.minute) ||
                !ReadNumber(w[3], jingyan) || log.minute < 0)
                return std::nullopt;
            header = true;
            continue;
        }
        ProgressSample p;
        // A sample needs five words of kind "m" or "h", and a minute from 0 up to the header's
        // minute.
        if (w.size() != 5 || (w[0] != "m" && w[0] != "h") || !ReadNumber(w[1], p.minute) ||
            !ReadNumber(w[2], p.dengji) || !ReadNumber(w[3], p.jingyan) || !ReadNumber(w[4], p.jinbi) ||
            p.minute < 0 || p.minute > log.minute)
            return std::nullopt;
        SampleQueue<ProgressSample>& into = w[0] == "m" ? log.minutes : log.hours;
        // Minutes strictly rise within each list; two samples at the same minute reject the text.
        if (!into.empty() && into.back().minute >= p.minute) return std::nullopt;
        into.push_back(p);
    }
    // Empty text fails for want of a header. Each list may hold one more sample than its constant
    // kMinuteSamples or kHourSamples.
    if (!header || log.minutes.size() > static_cast<size_t>(kMinuteSamples + 1) ||
        log.hours.size() > static_cast<size_t>(kHourSamples + 1))
        return std::nullopt;
    // The experience from the header becomes jingyan_before; ProgressText writes its jingyan_now
    // argument into that place.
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

// One JSON array; WriteSavedRow writes each sample as a row through kSampleColumns.
void WriteSamples(const SampleQueue<ProgressSample>& samples, JsonOut& out) {
    out.BeginArray();
    for (const ProgressSample& p : samples) WriteSavedRow(p, kSampleColumns, out);
    out.EndArray();
}

// The samples of a list in order, each at most as late as the log's minute and no more than the log keeps;
// any other is skipped alone.
SampleQueue<ProgressSample> ReadSamples(const nlohmann::json& j, int64_t log_minute, int64_t most,
                                        ReadNotes& notes, std::string_view where) {
    // A value that is not an array throws, so the whole list fails rather than single rows.
    if (!j.is_array()) throw Unreadable("不是数组");
    SampleQueue<ProgressSample> out;
    size_t skipped = 0;
    for (const nlohmann::json& row : j) {
        ProgressSample p;
        // A row ReadSavedRow throws on is counted and skipped; the rows after it are still read.
        try {
            ReadSavedRow(row, kSampleColumns, p);
        } catch (const std::exception&) {
            ++skipped;
            continue;
        }
        // Minutes 3, 5, 4, 6 keep 3, 5, 6 and skip one; a minute after log_minute is skipped too.
        if (p.minute > log_minute || (!out.empty() && out.back().minute >= p.minute)) {
            ++skipped;
            continue;
        }
        out.push_back(p);
    }
    // The newest are kept when a list holds more than the log keeps.
    if (out.size() > static_cast<size_t>(most + 1)) {
        // With most 5 and 8 rows kept, the excess is 2: the two oldest are dropped and the six
        // newest stay.
        const size_t excess = out.size() - static_cast<size_t>(most + 1);
        out.drop_front(excess);
        skipped += excess;
    }
    // One note for each list, giving the count of samples skipped.
    if (skipped > 0) notes.Skip(where, std::to_string(skipped) + " 个样本不对");
    return out;
}

// Builds the custom write and read pair for one sample list, picked by the member pointer, with
// kMost as its cap. The reader uses log.minute, so minute must come before the lists in
// kProgressFields.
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
    // A negative minute is raised to 0 only after the samples have been checked against it.
    if (log.minute < 0) log.minute = 0;
    return log;
}

std::string ProgressJsonText(const ProgressLog& log, double jingyan) {
    // Works on a copy, so the caller's log keeps its own jingyan_before.
    ProgressLog kept = log;
    kept.jingyan_before = jingyan;
    std::string out;
    // Roughly 48 bytes a sample plus 64 for the rest; this is only a capacity hint.
    out.reserve(48 * (log.hours.size() + log.minutes.size()) + 64);
    JsonOut writer(out);
    WriteProgress(kept, writer);
    return out;
}

nlohmann::json ProgressJson(const ProgressLog& log, double jingyan) {
    // Parses the text just written back into a JSON value.
    return nlohmann::json::parse(ProgressJsonText(log, jingyan));
}

}  // namespace mochuan
