// The plots' running state: the save file keeps only which plots are opened, so the countdowns, the running
// plots and the waiting products go into the side record written with every save (flow/side_record.h).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mochuan {

class Game;

/// One plot that runs or holds a waiting product.
struct PlotEntry {
    int producer = 0;  // Producer: farm, mine, ranch
    int plot = 0;      // 0..3
    bool running = false;
    std::array<int16_t, 3> clock{};  // the countdown's hours, minutes, seconds
    bool jiasu = false;              // the harvest button reads "加速" (only while it runs)
    bool operator==(const PlotEntry&) const = default;
};

/// The words that name the producers in the side record and the old side file: "tiandi", "kuangshan",
/// "siyang".
std::string_view ProducerWord(int producer);
/// The producer a word names.
std::optional<int> ProducerOfWord(std::string_view word);

/// Whether an entry is one the game could have written: a known plot, a countdown of 0..59 each, and no
/// "加速" on a waiting product.
bool ValidPlotEntry(const PlotEntry& e);

/// The plots that run or hold a waiting product, farm first, plot 0 first.
std::vector<PlotEntry> PlotEntriesOf(const Game& game);

/// Brings back `entries` (valid, one a plot) on a game just loaded with every plot idle: countdowns, harvest
/// captions and waiting products, and the timers of running plots restart. Plots not opened stay idle.
void ApplyPlotEntries(Game& game, const std::vector<PlotEntry>& entries);

}  // namespace mochuan
