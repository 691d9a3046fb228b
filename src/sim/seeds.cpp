/*
 * Plays one loaded save many times, each run in a fresh game seeded with its own number, and
 * reports the spread of each figure across the runs. RunManySeeds loads the save once and checks
 * the options on a throwaway copy. PlaySeeds then hands seed numbers to ForEachInThreads, and each
 * PlaySeed builds its game with CopyOfLoaded and returns that run's summary into its own entry.
 * SummarizeRuns walks the shape of the first summary and, for each number or list in it, gathers
 * that figure from every run through ValuesAt and reduces it with Spread and Quantile.
 */
#include "seeds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/random.h"
#include "sim_game.h"

namespace mochuan::sim {
namespace {

// The values of one figure across the runs that have it: a figure a run cannot work out, such as the hours
// to the next level without any experience in its last minutes, is null there and counted in `missing`.
std::vector<double> ValuesAt(const std::vector<nlohmann::json>& runs, const nlohmann::json::json_pointer& at,
                             size_t& missing) {
    std::vector<double> values;
    values.reserve(runs.size());
    missing = 0;
    for (const nlohmann::json& run : runs) {
        const nlohmann::json& v = run.at(at);
        // A list counts by its length, so three maps opened gives 3; anything that is neither a
        // list nor a number, such as null, is counted as missing and left out of the values.
        if (v.is_array()) {
            values.push_back(static_cast<double>(v.size()));
        } else if (v.is_number()) {
            values.push_back(v.get<double>());
        } else {
            ++missing;
        }
    }
    // Sorted so that Spread can read min and max from the ends and Quantile can interpolate by
    // rank.
    std::sort(values.begin(), values.end());
    return values;
}

nlohmann::json Spread(const std::vector<double>& sorted, size_t missing) {
    double sum = 0;
    for (double v : sorted) sum += v;
    const double n = static_cast<double>(sorted.size());
    // Mean and quantiles are over the runs that had the figure; with no such run every field is 0.
    nlohmann::json out{
        {"mean", sorted.empty() ? 0.0 : sum / n},
        {"p10", Quantile(sorted, 0.1)},
        {"p50", Quantile(sorted, 0.5)},
        {"p90", Quantile(sorted, 0.9)},
        {"min", sorted.empty() ? 0.0 : sorted.front()},
        {"max", sorted.empty() ? 0.0 : sorted.back()},
    };
    if (missing > 0) out["runs_without"] = missing;  // the spread is of the other runs
    return out;
}

nlohmann::json SummarizeAt(const std::vector<nlohmann::json>& runs, const nlohmann::json& shape,
                           const nlohmann::json::json_pointer& at) {
    if (shape.is_null()) {
        // The first run lacks this figure: the shape is taken from a run that has it, if any.
        for (const nlohmann::json& run : runs) {
            if (const nlohmann::json& v = run.at(at); !v.is_null()) return SummarizeAt(runs, v, at);
        }
        return shape;
    }
    // Objects are walked key by key, with the pointer growing by each key, so {"gold": 5} becomes
    // {"gold": {"mean": …}}.
    if (shape.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, value] : shape.items()) out[key] = SummarizeAt(runs, value, at / key);
        return out;
    }
    if (shape.is_number() || shape.is_array()) {
        size_t missing = 0;
        std::vector<double> values = ValuesAt(runs, at, missing);
        return Spread(values, missing);
    }
    // Strings, booleans and other leaves are passed through as the shape run has them, not
    // compared across runs.
    return shape;
}

}  // namespace

std::unique_ptr<Game> CopyOfLoaded(const Game& loaded, uint64_t seed) {
    auto game = MakeSimGame(loaded.settings.data_dir.string(), seed);
    game->state = loaded.state;
    game->clock = loaded.clock;
    return game;
}

std::optional<std::string> CheckRunOptions(const Game& loaded, const RunOptions& o) {
    // The probe is only started and then dropped, so seed 0 plays no part; StartRun's refusal is
    // found without touching `loaded`.
    auto probe = CopyOfLoaded(loaded, 0);
    return StartRun(*probe, o);
}

nlohmann::json PlaySeed(const Game& loaded, const RunOptions& o, uint64_t seed) {
    auto game = CopyOfLoaded(loaded, seed);
    StartRun(*game, o);
    // Taken after StartRun and before any idle time, so the summary measures what the run itself
    // added.
    const RunStart start = RunStartOf(*game);
    game->state.screen.battle_log.set_kept(false);
    PlayIdleTime(*game, o.seconds);
    return RunSummary(*game, start, o.seconds);
}

void ForEachInThreads(int count, int jobs, const std::function<void(int)>& work) {
    std::atomic<int> next{0};
    // Each thread takes the next k not yet taken.
    auto take = [&] {
        // next++ is an atomic fetch-and-add, so no two threads take the same k; a thread stops at
        // the first k at or past count.
        for (int k = next++; k < count; k = next++) work(k);
    };
    // No more threads than items, and at least one: count 3 with jobs 8 gives 3 threads, the
    // calling thread plus two started ones.
    const int threads = std::clamp(jobs, 1, std::max(count, 1));
    std::vector<std::jthread> pool;  // joined as it goes, before this returns
    for (int t = 1; t < threads; ++t) pool.emplace_back(take);
    take();
}

std::vector<nlohmann::json> PlaySeeds(const Game& loaded, const RunOptions& o, uint64_t first, int count,
                                      int jobs) {
    // Sized before the threads start and never resized; a negative count gives an empty vector and
    // no work.
    std::vector<nlohmann::json> runs(static_cast<size_t>(std::max(count, 0)));
    // A run writes only its own entry.
    ForEachInThreads(count, jobs, [&](int k) {
        runs[static_cast<size_t>(k)] = PlaySeed(loaded, o, first + static_cast<uint64_t>(k));
    });
    return runs;
}

double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    // Example: the five values {1,2,3,4,5} with q 0.9 give rank 3.6, so 4 + 0.6 × (5 − 4) = 4.6;
    // `above` is clamped, so q 1 or a single value reads the last entry.
    const double rank = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(rank));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (rank - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

nlohmann::json SummarizeRuns(const std::vector<nlohmann::json>& runs) {
    // The first run's summary sets the shape, and the walk starts at the root pointer.
    if (runs.empty()) return nlohmann::json::object();
    return SummarizeAt(runs, runs.front(), nlohmann::json::json_pointer());
}

int DefaultJobs() {
    // hardware_concurrency may report 0 when it cannot tell, hence the floor of 1.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void RunManySeeds(const RunOptions& o, int& exit_code) {
    auto fail = [&exit_code](const std::string& message) {
        std::cerr << "mochuan-sim: " << message << "\n";
        exit_code = 1;
    };
    // Without --seed a system seed is drawn once; it is printed as first_seed.
    const uint64_t first = o.seed ? *o.seed : SystemSeed();
    auto loaded = MakeSimGame(o.data_dir, first);
    // Both checks come before any thread starts, so a bad save or bad options print one error and
    // set exit_code without playing anything.
    if (auto problem = LoadForPlay(*loaded)) return fail(*problem);
    if (auto problem = CheckRunOptions(*loaded, o)) return fail(*problem);
    const std::vector<nlohmann::json> runs =
        PlaySeeds(*loaded, o, first, o.seeds, o.jobs > 0 ? o.jobs : DefaultJobs());
    nlohmann::json out{
        {"map", o.map},     {"seconds", o.seconds},           {"first_seed", first},
        {"seeds", o.seeds}, {"summary", SummarizeRuns(runs)}, {"runs", nlohmann::json::array()},
    };
    for (size_t k = 0; k < runs.size(); ++k) {
        nlohmann::json run = runs[k];
        // Run k was played with seed first + k, so its entry is tagged with that seed here rather
        // than inside PlaySeed.
        run["seed"] = first + k;
        out["runs"].push_back(std::move(run));
    }
    std::cout << out.dump(2) << "\n";
}

}  // namespace mochuan::sim
