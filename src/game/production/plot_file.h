// The plots' running state beside the save: the save file keeps only which plots are opened, so the
// countdowns, the running plots and the waiting products go into a small side file written with every save
// and read back with it. A save without its side file loads with every plot idle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "persist/persist_result.h"

namespace mochuan {

class Game;

/// `plots.txt` in a save folder.
std::filesystem::path PlotFilePath(const std::filesystem::path& save_dir);

/// A fingerprint of a save file's bytes (64-bit FNV-1a), which ties a side file to the save it was written
/// with.
uint64_t SaveFingerprint(std::span<const uint8_t> bytes);

/// The side file's text: the fingerprint of the save written beside it, then one line a running plot or a
/// waiting product ("tiandi 0 running 0 9 59 1": producer, plot, state, hours, minutes, seconds, and 1
/// while the harvest button reads "加速").
std::string PlotFileText(const Game& game, uint64_t save_fingerprint);

/// Brings back what `text` says of the plots, on a game just loaded with every plot idle: countdowns,
/// harvest captions and waiting products, and the timers of running plots restart. Only when the text
/// is whole and sane and belongs to the save read (`save_fingerprint`); otherwise nothing changes. Plots
/// that are not opened stay idle. Returns whether the text was taken.
bool RestorePlots(Game& game, std::string_view text, uint64_t save_fingerprint);

/// Writes the side file beside the game's save atomically; with every plot idle it removes the file instead.
PersistResult WritePlotFile(const Game& game, uint64_t save_fingerprint);

/// Reads the side file beside the game's save and restores from it (`RestorePlots`); a missing or
/// unreadable file changes nothing.
bool RestorePlotsFromFile(Game& game, uint64_t save_fingerprint);

}  // namespace mochuan
