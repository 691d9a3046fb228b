/*
 * Moves plot state between the game and the PlotEntry list kept in the side record. PlotEntriesOf
 * collects the plots that run or hold a waiting product, ValidPlotEntry screens entries read back,
 * and ApplyPlotEntries puts them onto a freshly loaded game and restarts the timers of running
 * plots.
 */
#include "production/plot_entries.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "engine/game.h"
#include "production/plots.h"

namespace mochuan {
namespace {

// Word k names producer k, so the order must follow the Producer enumeration.
constexpr std::array<std::string_view, kProducerCount> kProducerWords = {"tiandi", "kuangshan", "siyang"};
}  // namespace

std::string_view ProducerWord(int producer) {
    // producer must lie in 0..kProducerCount-1; it is used as the array index as given.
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

std::vector<PlotEntry> PlotEntriesOf(const Game& game) {
    const GameState& s = game.state;
    std::vector<PlotEntry> out;
    for (int k = 0; k < kProducerCount; ++k) {
        const auto p = static_cast<Producer>(k);
        for (int i = 0; i < kPlotCount; ++i) {
            const Plot& plot = PlotAt(s, p, i);
            const bool running = PlotRunning(game, p, i);
            // zhuangtai 0 means no product waits, so a plot that neither runs nor waits is left
            // out.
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
        // -1 marks a waiting product, the value ProductionTick sets when a countdown ends; a
        // running entry clears it.
        plot.zhuangtai = e.running ? 0 : -1;
        if (e.running) game.clock.start(PlotTimer(p, e.plot));
    }
    // Marked once after the loop, even when no entry was applied.
    s.touch(dirty::kProduction);
}

}  // namespace mochuan
