/*
 * Keeps the log's text and its runs in step when the log is cleared or trimmed, so run serials
 * keep counting across both. It also gives the plain-line view and the tagged notices, each built
 * as two runs and a line end.
 */
#include "core/battle_log.h"

namespace mochuan {

void BattleLog::clear() {
    // Serials go on past a clear, so no serial number is ever given to two runs.
    first_serial_ += runs_.size();
    text_.clear();  // keeps the capacity: the next hundred ticks write about as much again
    runs_.clear();
    lines_ = 0;
    gap_ = false;
    ++clears_;
}

void BattleLog::drop_oldest_lines(size_t count) {
    size_t run = 0;
    size_t ended = 0;
    // A run ending in '\n' closes a line, and the loop stops after `count` such runs, 1024 when
    // end_line passes 4096. Every run before the cut goes, and each survivor's begin shifts down
    // by the cut's length.
    while (run < runs_.size() && ended < count) {
        const LogRun& r = runs_[run++];
        if (r.size > 0 && text_[r.begin + r.size - 1] == '\n') ++ended;
    }
    const uint32_t cut = run < runs_.size() ? runs_[run].begin : static_cast<uint32_t>(text_.size());
    text_.erase(0, cut);
    runs_.erase(runs_.begin(), runs_.begin() + static_cast<std::ptrdiff_t>(run));
    for (LogRun& r : runs_) r.begin -= cut;
    first_serial_ += run;
    lines_ -= ended;
}

std::vector<std::string> BattleLog::lines() const {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text_.size()) {
        const size_t nl = text_.find('\n', start);
        if (nl == std::string::npos) {
            out.emplace_back(text_.substr(start));
            break;
        }
        out.emplace_back(text_.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

void LogBattleNotice(BattleLog& log, std::string_view message) {
    log.append("【战斗】:", logcolour::kRed, true);
    log.append(message, logcolour::kBlue, true);
    log.end_line();
}

void LogSystemNotice(BattleLog& log, std::string_view message) {
    log.append("【系统】:", logcolour::kBlue, true);
    log.append(message, logcolour::kBlue, true);
    log.end_line();
}

void LogNote(BattleLog& log, std::string_view note) {
    log.append("【系统】:", logcolour::kBlue, true);
    log.append(note, logcolour::kBlack, false);
    log.end_line();
}

}  // namespace mochuan
