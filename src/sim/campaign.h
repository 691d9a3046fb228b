// `mochuan-sim campaign`: a new character of one path played through the whole game by the campaign policy
// for some game days, over many seeds, with the game's invariants checked every game hour. Answers "can it
// be won, and how long does it take?".
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "campaign_policy.h"
#include "engine/game.h"

namespace CLI {
class App;
}  // namespace CLI

namespace mochuan::sim {

/// What every run of a campaign plays.
struct CampaignSetup {
    int gongfa = 1;
    double days = 1;
    PolicyOptions policy{};
    int64_t step_seconds = 60;  // game time between two looks of the player
    /// The save's round trip is the dearest invariant (a whole save written and read): checked every this
    /// many game hours, the others every hour.
    int save_check_hours = 1;
};

/// One slice of the seeds: slice `index` (1..`count`) of `count`.
struct Shard {
    int index = 1;
    int count = 1;
};

/// Reads "I/N" with 1 <= I <= N; nothing for anything else.
std::optional<Shard> ParseShard(std::string_view text);

/// The positions [first, last) of the seeds that slice `shard` of `seeds` plays: consecutive, the slices
/// as even as whole seeds allow.
std::pair<int, int> ShardRange(Shard shard, int seeds);

/// A new character of path `gongfa` with draws from `seed`, set up as the creation window does but without
/// any file.
std::unique_ptr<Game> NewCampaignGame(int gongfa, uint64_t seed);

/// The first broken invariant of `game` as "what: detail", or nothing: stack counts in 1..99999 and empty
/// slots all zero, currencies finite and not negative, HP within 0..max, worn pieces in their slots, and
/// (when `with_save`) the state written to a save reading back as the same save.
std::optional<std::string> BrokenInvariant(const Game& game, bool with_save = true);

/// Plays the campaign on `game` for the setup's days with the policy's draws from `seed`; the run's JSON
/// (without its seed): timeline, level_reached, maps_unlocked, invariants_broken, dungeons.
nlohmann::json PlayCampaign(Game& game, const CampaignSetup& setup, uint64_t seed);

/// The runs of the seeds at positions [first, last) of `first_seed`, `first_seed` + 1, … in `jobs` threads,
/// each with its seed; entry k is position `first` + k, whatever `jobs`.
std::vector<nlohmann::json> PlayCampaignSeeds(const CampaignSetup& setup, uint64_t first_seed, int first,
                                              int last, int jobs);

/// Over the runs: the median, p10 and p90 game seconds to each level and each map (a run that never got
/// there counts as never, so a quantile it decides is null), and the spread of the level and maps reached.
nlohmann::json SummarizeCampaign(const std::vector<nlohmann::json>& runs);

/// The whole output of a campaign from its runs: the setup, the policy, the runs and their summary.
nlohmann::json CampaignJson(const CampaignSetup& setup, uint64_t first_seed, int seeds,
                            const std::vector<nlohmann::json>& runs);

/// Joins the JSON of the shards of one campaign into what one run over all its seeds prints; an error when
/// they are not shards of the same campaign or do not hold every seed exactly once.
std::optional<std::string> MergeCampaignShards(const std::vector<nlohmann::json>& shards,
                                               nlohmann::json& out);

/// Registers `campaign` and `campaign-merge`.
void AddCampaignCommands(CLI::App& app, int& exit_code);

}  // namespace mochuan::sim
