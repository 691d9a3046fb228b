// The coloured battle log: runs of text, each with one colour and one weight, appended at the end and
// cleared as a whole. The window renders the runs; the rules only append and clear.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mochuan {

// The appends are inline: a fight writes dozens of runs a second, most of them short literals.

/// Colours of the log's runs, as 0xRRGGBB.
namespace logcolour {
inline constexpr uint32_t kRed = 0xFF0000;
inline constexpr uint32_t kBlue = 0x0000FF;
inline constexpr uint32_t kBrown = 0x804000;
inline constexpr uint32_t kMagenta = 0xFF00FF;
inline constexpr uint32_t kYellow = 0xFFFF00;
inline constexpr uint32_t kLightCyan = 0xC0FFFF;
inline constexpr uint32_t kBlack = 0x000000;
}  // namespace logcolour

/// One run of the log: a slice of `BattleLog::text()` with its colour and weight.
struct LogRun {
    uint32_t begin = 0;
    uint32_t size = 0;
    uint32_t rgb = 0;
    bool bold = false;
};

/// The text of the battle frame. Every run gets a serial number so that a window can append only the
/// runs it has not shown yet: runs()[k] has serial first_serial() + k. A clear bumps clears().
/// The log keeps at most kMaxLines lines: the battle ticks clear it every hundred ticks, and the cap
/// only guards a caller that appends without ever clearing.
class BattleLog {
  public:
    static constexpr size_t kMaxLines = 4096;

    /// Appends a run at the end.
    void append(std::string_view text, uint32_t rgb, bool bold) {
        if (!kept_) {
            gap_ = true;
            return;
        }
        runs_.push_back(
            LogRun{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(text.size()), rgb, bold});
        text_.append(text);
    }
    /// Adds text to the last run (same colour and weight); appends a black run if there is none.
    void extend(std::string_view text) {
        if (!kept_) {
            gap_ = true;
            return;
        }
        if (runs_.empty()) {
            append(text, logcolour::kBlack, false);
            return;
        }
        runs_.back().size += static_cast<uint32_t>(text.size());
        text_.append(text);
    }
    /// Ends the current line with a line feed in the last run's colour.
    void end_line() {
        if (!kept_) {
            gap_ = true;
            return;
        }
        extend("\n");
        if (++lines_ > kMaxLines) drop_oldest_lines(kMaxLines / 4);
    }
    /// Empties the whole log.
    void clear();
    /// Stops keeping text (false) or keeps it again (true). A long run that shows only the log's last lines
    /// mutes it until then, and spends nothing on the lines no one reads.
    void set_kept(bool kept) { kept_ = kept; }
    /// Whether the log keeps text now. A rule that builds a line of its own (numbers as text) asks first,
    /// and when muted only notes the line with `pass_over`.
    [[nodiscard]] bool kept() const { return kept_; }
    /// A line written while muted, not built.
    void pass_over() { gap_ = true; }
    /// Whether the log holds every line written since its last clear: false after a muted write, until the
    /// next clear.
    [[nodiscard]] bool complete() const { return !gap_; }

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] const std::vector<LogRun>& runs() const { return runs_; }
    [[nodiscard]] std::string_view run_text(const LogRun& r) const {
        return std::string_view(text_).substr(r.begin, r.size);
    }
    /// Number of complete lines (ended by a line feed).
    [[nodiscard]] size_t line_count() const { return lines_; }
    /// The log as plain text lines, without their line feeds (a last unfinished line included).
    [[nodiscard]] std::vector<std::string> lines() const;
    [[nodiscard]] uint64_t first_serial() const { return first_serial_; }
    [[nodiscard]] uint64_t end_serial() const { return first_serial_ + runs_.size(); }
    [[nodiscard]] uint64_t clears() const { return clears_; }

  private:
    void drop_oldest_lines(size_t count);

    std::string text_;
    std::vector<LogRun> runs_;
    size_t lines_ = 0;
    uint64_t first_serial_ = 0;
    uint64_t clears_ = 0;
    bool kept_ = true;
    bool gap_ = false;
};

/// A notice of the fight: "【战斗】:" in red bold, the message in blue bold, a line feed.
void LogBattleNotice(BattleLog& log, std::string_view message);

/// A notice of the game: "【系统】:" and the message, both blue bold, a line feed.
void LogSystemNotice(BattleLog& log, std::string_view message);

/// A note of the program about itself (where it keeps its files, a failed autosave): "【系统】:" in blue
/// bold, the note in plain black, a line feed.
void LogNote(BattleLog& log, std::string_view note);

}  // namespace mochuan
