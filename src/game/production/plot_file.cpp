#include "production/plot_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "engine/game.h"
#include "persist/atomic_file.h"
#include "production/plots.h"

namespace mochuan {
namespace {

constexpr std::string_view kHeader = "mochuan-plots 1";
constexpr std::array<std::string_view, kProducerCount> kProducerWords = {"tiandi", "kuangshan", "siyang"};
constexpr std::string_view kRunning = "running";
constexpr std::string_view kReady = "ready";

// One plot as a line of the file says it.
struct PlotLine {
    int producer = 0;
    int plot = 0;
    bool running = false;
    std::array<int16_t, 3> clock{};  // hours, minutes, seconds
    bool jiasu = false;
};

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

std::optional<PlotLine> ParseLine(std::string_view line) {
    const std::vector<std::string_view> w = Words(line);
    if (w.size() != 7) return std::nullopt;
    PlotLine out;
    bool known = false;
    for (size_t k = 0; k < kProducerWords.size(); ++k) {
        if (w[0] == kProducerWords[k]) {
            out.producer = static_cast<int>(k);
            known = true;
        }
    }
    if (!known) return std::nullopt;
    const std::optional<int> plot = WholeNumberIn(w[1], 0, kPlotCount - 1);
    if (!plot || (w[2] != kRunning && w[2] != kReady)) return std::nullopt;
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
    // A waiting product has stopped its countdown; the button never reads "加速" then.
    if (!out.running && out.jiasu) return std::nullopt;
    return out;
}

std::string Hex(uint64_t v) {
    std::array<char, 16> digits{};
    for (int k = 15; k >= 0; --k) {
        digits[static_cast<size_t>(k)] = "0123456789abcdef"[v & 0xF];
        v >>= 4;
    }
    return std::string(digits.begin(), digits.end());
}

}  // namespace

std::filesystem::path PlotFilePath(const std::filesystem::path& save_dir) {
    return save_dir / "plots.txt";
}

uint64_t SaveFingerprint(std::span<const uint8_t> bytes) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string PlotFileText(const Game& game, uint64_t save_fingerprint) {
    const GameState& s = game.state;
    std::string out = std::string(kHeader) + "\nsave " + Hex(save_fingerprint) + "\n";
    for (int k = 0; k < kProducerCount; ++k) {
        const auto p = static_cast<Producer>(k);
        const PlotFields& f = FieldsOf(p);
        for (int i = 0; i < kPlotCount; ++i) {
            const auto at = static_cast<size_t>(i);
            const bool running = PlotRunning(game, p, i);
            if (!running && (s.*f.ready)[at] == 0) continue;
            out += std::string(kProducerWords[static_cast<size_t>(k)]) + " " + std::to_string(i) + " " +
                   std::string(running ? kRunning : kReady);
            for (auto part : {f.shi, f.fen, f.miao}) out += " " + std::to_string((s.*part)[at]);
            out += (s.*f.jiasu)[at] ? " 1\n" : " 0\n";
        }
    }
    return out;
}

bool RestorePlots(Game& game, std::string_view text, uint64_t save_fingerprint) {
    // The whole text is checked before anything changes: a damaged file restores nothing.
    std::vector<PlotLine> lines;
    std::array<std::array<bool, kPlotCount>, kProducerCount> seen{};
    size_t start = 0;
    int row = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) return false;  // a file cut short
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (row == 0) {
            if (line != kHeader) return false;
        } else if (row == 1) {
            if (line != "save " + Hex(save_fingerprint)) return false;
        } else {
            const std::optional<PlotLine> plot = ParseLine(line);
            if (!plot) return false;
            bool& once = seen[static_cast<size_t>(plot->producer)][static_cast<size_t>(plot->plot)];
            if (once) return false;
            once = true;
            lines.push_back(*plot);
        }
        ++row;
    }
    if (row < 2) return false;

    GameState& s = game.state;
    for (const PlotLine& line : lines) {
        const auto p = static_cast<Producer>(line.producer);
        const PlotFields& f = FieldsOf(p);
        const auto at = static_cast<size_t>(line.plot);
        if (!(s.*f.opened)[at]) continue;
        (s.*f.shi)[at] = line.clock[0];
        (s.*f.fen)[at] = line.clock[1];
        (s.*f.miao)[at] = line.clock[2];
        (s.*f.jiasu)[at] = line.jiasu;
        (s.*f.ready)[at] = line.running ? 0 : -1;
        if (line.running) game.clock.start(PlotTimer(p, line.plot));
    }
    s.touch(dirty::kProduction);
    return true;
}

PersistResult WritePlotFile(const Game& game, uint64_t save_fingerprint) {
    const std::string text = PlotFileText(game, save_fingerprint);
    const std::filesystem::path path = PlotFilePath(game.save_dir());
    // Only the header and the fingerprint: every plot is idle, and no side file says the same.
    if (std::count(text.begin(), text.end(), '\n') == 2) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (ec) return PersistResult::Fail(path.filename().string() + "：" + ec.message());
        return PersistResult::Ok();
    }
    return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool RestorePlotsFromFile(Game& game, uint64_t save_fingerprint) {
    const FileBytes file = ReadWholeFile(PlotFilePath(game.save_dir()));
    if (!file.ok) return false;
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    return RestorePlots(game, text, save_fingerprint);
}

}  // namespace mochuan
