/*
 * Writes and reads plots.txt, the text record of running plots kept beside a save. PlotFileText
 * writes a header line and a line tying the file to the save's fingerprint, then one seven-word
 * line per plot that PlotEntriesOf returns. ParsePlotFile checks every line, the header and the
 * fingerprint before it returns any entry. Its result is the list ApplyPlotEntries restores.
 */
#include "production/plot_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "engine/game.h"
#include "production/plots.h"

namespace mochuan {
namespace {

// Must be the exact first line; ParsePlotFile compares it whole.
constexpr std::string_view kHeader = "mochuan-plots 1";
constexpr std::array<std::string_view, kProducerCount> kProducerWords = {"tiandi", "kuangshan", "siyang"};
constexpr std::string_view kRunning = "running";
constexpr std::string_view kReady = "ready";

// Splits on single spaces without trimming. Two spaces in a row give an empty word, a leading
// space gives an empty first word, and a trailing space adds nothing. "tiandi 0 running 0 9 59 1"
// gives seven words.
std::vector<std::string_view> Words(std::string_view line) {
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

std::optional<PlotEntry> ParseLine(std::string_view line) {
    const std::vector<std::string_view> w = Words(line);
    // Fields in order: producer word, plot, state word, hours, minutes, seconds, jiasu flag.
    if (w.size() != 7) return std::nullopt;
    PlotEntry out;
    const std::optional<int> producer = ProducerOfWord(w[0]);
    const std::optional<int> plot = WholeNumberIn(w[1], 0, kPlotCount - 1);
    if (!producer || !plot || (w[2] != kRunning && w[2] != kReady)) return std::nullopt;
    out.producer = *producer;
    out.plot = *plot;
    out.running = w[2] == kRunning;
    for (size_t k = 0; k < 3; ++k) {
        const std::optional<int> part = WholeNumberIn(w[3 + k], 0, 59);
        if (!part) return std::nullopt;
        out.clock[k] = static_cast<int16_t>(*part);
    }
    const std::optional<int> jiasu = WholeNumberIn(w[6], 0, 1);
    if (!jiasu) return std::nullopt;
    out.jiasu = *jiasu == 1;
    // Catches a jiasu of 1 on a ready plot, which the field checks alone let through.
    if (!ValidPlotEntry(out)) return std::nullopt;
    return out;
}

}  // namespace

std::filesystem::path PlotFilePath(const std::filesystem::path& save_dir) {
    return save_dir / "plots.txt";
}

std::string_view ProducerWord(int producer) {
    return kProducerWords[static_cast<size_t>(producer)];
}

std::optional<int> ProducerOfWord(std::string_view word) {
    for (size_t k = 0; k < kProducerWords.size(); ++k) {
        if (word == kProducerWords[k]) return static_cast<int>(k);
    }
    return std::nullopt;
}

bool ValidPlotEntry(const PlotEntry& e) {
    if (e.producer < 0 || e.producer >= kProducerCount || e.plot < 0 || e.plot >= kPlotCount) return false;
    for (const int16_t part : e.clock) {
        if (part < 0 || part > 59) return false;
    }
    // A waiting product has stopped its countdown; the button never reads "加速" then.
    return e.running || !e.jiasu;
}

// Farm first and plot 0 first, the order in which PlotFileText writes its lines.
std::vector<PlotEntry> PlotEntriesOf(const Game& game) {
    const GameState& s = game.state;
    std::vector<PlotEntry> out;
    for (int k = 0; k < kProducerCount; ++k) {
        const auto p = static_cast<Producer>(k);
        for (int i = 0; i < kPlotCount; ++i) {
            const Plot& plot = PlotAt(s, p, i);
            const bool running = PlotRunning(game, p, i);
            if (!running && plot.zhuangtai == 0) continue;
            const Countdown& c = plot.countdown;
            out.push_back({k, i, running, {c.shi, c.fen, c.miao}, plot.jiasu});
        }
    }
    return out;
}

void ApplyPlotEntries(Game& game, const std::vector<PlotEntry>& entries) {
    GameState& s = game.state;
    for (const PlotEntry& e : entries) {
        const auto p = static_cast<Producer>(e.producer);
        Plot& plot = PlotAt(s, p, e.plot);
        if (!plot.opened) continue;
        plot.countdown = {e.clock[0], e.clock[1], e.clock[2]};
        plot.jiasu = e.jiasu;
        // -1 marks a waiting product; a running entry resets zhuangtai to 0 and restarts its
        // timer.
        plot.zhuangtai = e.running ? 0 : -1;
        if (e.running) game.clock.start(PlotTimer(p, e.plot));
    }
    s.touch(dirty::kProduction);
}

std::string PlotFileText(const Game& game, uint64_t save_fingerprint) {
    // Lines end in a bare LF, which ParsePlotFile splits on; a line carrying a CR fails its
    // comparisons there.
    std::string out = std::string(kHeader) + "\nsave " + FingerprintHex(save_fingerprint) + "\n";
    for (const PlotEntry& e : PlotEntriesOf(game)) {
        out += std::string(ProducerWord(e.producer)) + " " + std::to_string(e.plot) + " " +
               std::string(e.running ? kRunning : kReady);
        for (const int16_t part : e.clock) out += " " + std::to_string(part);
        // jiasu is written as 1 or 0, the only two values ParseLine accepts.
        out += e.jiasu ? " 1\n" : " 0\n";
    }
    return out;
}

std::optional<std::vector<PlotEntry>> ParsePlotFile(std::string_view text, uint64_t save_fingerprint) {
    // The whole text is checked before anything is taken: a damaged file restores nothing.
    std::vector<PlotEntry> lines;
    std::array<std::array<bool, kPlotCount>, kProducerCount> seen{};
    size_t start = 0;
    int row = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return std::nullopt;  // a file cut short
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (row == 0) {
            if (line != kHeader) return std::nullopt;
        } else if (row == 1) {
            // Row 1 must carry the fingerprint of the save being loaded, so a file left from
            // another save restores nothing.
            if (line != "save " + FingerprintHex(save_fingerprint)) return std::nullopt;
        } else {
            const std::optional<PlotEntry> plot = ParseLine(line);
            if (!plot) return std::nullopt;
            // seen admits each producer and plot pair once; a second line for the same plot
            // refuses the whole file.
            bool& once = seen[static_cast<size_t>(plot->producer)][static_cast<size_t>(plot->plot)];
            if (once) return std::nullopt;
            once = true;
            lines.push_back(*plot);
        }
        ++row;
    }
    // Fewer than two rows means the fingerprint line is missing. A header and fingerprint with no
    // entries give an empty list rather than nullopt.
    if (row < 2) return std::nullopt;
    return lines;
}

}  // namespace mochuan
