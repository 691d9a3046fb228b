/*
 * Writes and reads the old plots side file. PlotFileText writes a header line, a "save" line with
 * the save's fingerprint in hex, then one space-separated line for each entry PlotEntriesOf gives.
 * ParsePlotFile walks the same layout line by line and returns entries only when every line checks
 * out. PlotWords and ParsePlotLine split and check a single entry line.
 */
#include "flow/side_record_plots.h"

#include <array>
#include <charconv>

#include "core/number_text.h"
#include "engine/game.h"

namespace mochuan {
namespace {

constexpr std::string_view kPlotsHeader = "mochuan-plots 1";
constexpr std::string_view kPlotRunning = "running";
constexpr std::string_view kPlotReady = "ready";

// Splits on each single space with no collapsing: "a  b" gives "a", "", "b", and a leading space
// gives an empty first word. A trailing space adds no word, because the loop stops once start
// reaches the end. Lines like these then fail the word count or the number checks.
std::vector<std::string_view> PlotWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < line.size()) {
        const size_t end = line.find(' ', start);
        const size_t stop = end == std::string_view::npos ? line.size() : end;
        words.push_back(line.substr(start, stop - start));
        start = stop + 1;
    }
    return words;
}

std::optional<PlotEntry> ParsePlotLine(std::string_view line) {
    const std::vector<std::string_view> w = PlotWords(line);
    // Seven words: producer, plot, state, the three clock parts and the jiasu flag.
    if (w.size() != 7) return std::nullopt;
    PlotEntry out;
    const std::optional<int> producer = ProducerOfWord(w[0]);
    const std::optional<int> plot = WholeNumberIn(w[1], 0, kPlotCount - 1);
    if (!producer || !plot || (w[2] != kPlotRunning && w[2] != kPlotReady)) return std::nullopt;
    out.producer = *producer;
    out.plot = *plot;
    out.running = w[2] == kPlotRunning;
    for (size_t k = 0; k < 3; ++k) {
        // Each clock part, hours included, must be a whole number from 0 to 59.
        const std::optional<int> part = WholeNumberIn(w[3 + k], 0, 59);
        if (!part) return std::nullopt;
        out.clock[k] = static_cast<int16_t>(*part);
    }
    const std::optional<int> jiasu = WholeNumberIn(w[6], 0, 1);
    if (!jiasu) return std::nullopt;
    out.jiasu = *jiasu == 1;
    // ValidPlotEntry runs last, on the entry with every field filled.
    if (!ValidPlotEntry(out)) return std::nullopt;
    return out;
}

}  // namespace

std::filesystem::path PlotFilePath(const std::filesystem::path& save_dir) {
    return save_dir / "plots.txt";
}

std::string PlotFileText(const Game& game, uint64_t save_fingerprint) {
    // Every line, the last one included, ends in '\n', which ParsePlotFile requires.
    std::string out = std::string(kPlotsHeader) + "\nsave " + FingerprintHex(save_fingerprint) + "\n";
    for (const PlotEntry& e : PlotEntriesOf(game)) {
        out += std::string(ProducerWord(e.producer)) + " " + std::to_string(e.plot) + " " +
               std::string(e.running ? kPlotRunning : kPlotReady);
        for (const int16_t part : e.clock) out += " " + std::to_string(part);
        // A running entry with clock {0, 9, 59} and jiasu set ends " 0 9 59 1\n".
        out += e.jiasu ? " 1\n" : " 0\n";
    }
    return out;
}

std::optional<std::vector<PlotEntry>> ParsePlotFile(std::string_view text, uint64_t save_fingerprint) {
    // The whole text is checked before anything is taken: a damaged file restores nothing.
    std::vector<PlotEntry> lines;
    // Marks each producer and plot pair already read, so that a second line for the same pair
    // rejects the whole file.
    std::array<std::array<bool, kPlotCount>, kProducerCount> seen{};
    size_t start = 0;
    int row = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // Text whose last line has no '\n' is rejected.
        if (end == std::string_view::npos) return std::nullopt;  // a file cut short
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (row == 0) {
            if (line != kPlotsHeader) return std::nullopt;
        } else if (row == 1) {
            // A file written beside a different save is rejected.
            if (line != "save " + FingerprintHex(save_fingerprint)) return std::nullopt;
        } else {
            const std::optional<PlotEntry> plot = ParsePlotLine(line);
            if (!plot) return std::nullopt;
            bool& once = seen[static_cast<size_t>(plot->producer)][static_cast<size_t>(plot->plot)];
            if (once) return std::nullopt;
            once = true;
            lines.push_back(*plot);
        }
        ++row;
    }
    // Empty text, or a header with no save line, fails. A header and a save line with no entries
    // give an empty list, not a failure.
    if (row < 2) return std::nullopt;
    return lines;
}

}  // namespace mochuan
