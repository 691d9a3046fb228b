// The plots as saves written before the side record kept them: a text file beside the save (plots.txt),
// which a load still reads once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "production/plot_entries.h"

namespace mochuan {

class Game;

/// `plots.txt` in a save folder.
std::filesystem::path PlotFilePath(const std::filesystem::path& save_dir);

/// The old side file's text: the fingerprint of the save written beside it, then one line a running plot or
/// a waiting product ("tiandi 0 running 0 9 59 1": producer, plot, state, hours, minutes, seconds, and 1
/// while the harvest button reads "加速"). Only tests write it now, as older games did.
std::string PlotFileText(const Game& game, uint64_t save_fingerprint);

/// The entries of an old side file's `text`, only when the text is whole and sane and belongs to the save
/// read (`save_fingerprint`).
std::optional<std::vector<PlotEntry>> ParsePlotFile(std::string_view text, uint64_t save_fingerprint);

}  // namespace mochuan
