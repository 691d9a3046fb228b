// Many seeded runs of one save at once, each in a game of its own, and the spread of their figures.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "run.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mochuan::sim {

/// A game of its own for one run: the state and clock of the loaded game `loaded`, draws from `seed`.
std::unique_ptr<Game> CopyOfLoaded(const Game& loaded, uint64_t seed);

/// What is wrong with the idle settings or the map of `o` for the loaded game, as the game would refuse it.
std::optional<std::string> CheckRunOptions(const Game& loaded, const RunOptions& o);

/// The summary of one run (`RunSummary`) of `o.seconds` from the loaded game `loaded` with draws from
/// `seed`. The battle log keeps nothing: no line of it is shown. The options must have been checked
/// (`CheckRunOptions`).
nlohmann::json PlaySeed(const Game& loaded, const RunOptions& o, uint64_t seed);

/// Calls `work(k)` for k = 0 … `count` − 1 in `jobs` threads, each k once; returns when all are done.
void ForEachInThreads(int count, int jobs, const std::function<void(int)>& work);

/// The summaries of the runs with seeds `first`, `first` + 1, … (`count` of them) from `loaded`, played
/// in `jobs` threads: entry k is the run of seed `first` + k, whatever `jobs`.
std::vector<nlohmann::json> PlaySeeds(const Game& loaded, const RunOptions& o, uint64_t first, int count,
                                      int jobs);

/// The share of the sorted `values` below which a share `q` (0..1) of them lie: linear between the two
/// nearest ranks, rank q × (n − 1) counted from 0. Zero when there are none.
double Quantile(const std::vector<double>& sorted, double q);

/// Each figure of the run summaries across the runs, in the summaries' shape: every number becomes
/// {mean, p10, p50, p90, min, max}; a list (the maps opened) counts its entries first.
nlohmann::json SummarizeRuns(const std::vector<nlohmann::json>& runs);

/// The number of threads when none is asked for: the machine's cores, at least one.
int DefaultJobs();

/// `run --seeds N [--jobs J]`: the runs of seeds S … S+N−1 from the save in `o.data_dir`, printed as JSON
/// with the spread of each figure and each run's summary. Nothing is saved. Sets `exit_code` on failure.
void RunManySeeds(const RunOptions& o, int& exit_code);

}  // namespace mochuan::sim
