// `mochuan-sim maps`: where should this character idle? Every unlocked map played for a while over many
// seeds.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace mochuan::sim {

/// What idling on one map gave across its runs. Every figure a run gives is divided by the hours played and
/// averaged over the runs.
struct MapYield {
    std::string map;
    int runs = 0;
    double hours = 0;
    double experience_per_hour = 0;
    double gold_per_hour = 0;  // the change of gold (sales and purchases included)
    double victories_per_hour = 0;
    double defeats_per_hour = 0;
    double death_chance = 0;       // the share of runs with at least one defeat
    double defeats_per_fight = 0;  // defeats of all the runs over their fights (victories + defeats)
};

/// The yield of one map from its runs' summaries (`RunSummary`) of `hours` each.
MapYield YieldOf(const std::string& map, const std::vector<nlohmann::json>& runs, double hours);

/// The maps best first: by experience per hour, ties in the order of the map chain (the order given).
void SortBestFirst(std::vector<MapYield>& maps);

/// The maps as JSON, in the order given.
nlohmann::json YieldsToJson(const std::vector<MapYield>& maps);

/// The maps as a table for the terminal, one line a map under a heading.
std::string YieldsTable(const std::vector<MapYield>& maps);

/// Registers `maps --data-dir DIR [--hours H] [--seeds N] [--seed S] [--wave-size K] [--json] [--jobs J]`
/// with the idle settings as options.
void AddMapsCommand(CLI::App& app, int& exit_code);

}  // namespace mochuan::sim
