// The command lines of `campaign` and `campaign-merge`.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "campaign.h"
#include "campaign_chart.h"
#include "engine/random.h"
#include "seeds.h"

namespace mochuan::sim {
namespace {

// The parsed flags. CLI11 writes into these fields while parsing, and the subcommand's callback
// reads them afterwards. An empty `seed` means draw one from the system, `jobs` 0 means the
// default count of threads, and an empty `chart` or `shard` means it was not asked for.
struct CampaignOptions {
    CampaignSetup setup;
    std::optional<uint64_t> seed;
    int seeds = 1;
    int jobs = 0;
    std::string chart;
    std::string shard;
};

// The stream's state after close reflects a failed open, write or flush. The caller still prints
// the JSON when this returns false.
bool WriteChart(const nlohmann::json& campaign, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << CampaignChartSvg(campaign);
    out.close();
    if (!out) std::cerr << "mochuan-sim: cannot write the chart " << path << "\n";
    return static_cast<bool>(out);
}

// The shard is parsed before anything is played, so a malformed --shard exits with 2 at once. The
// default Shard is 1 of 1, which is every seed.
void RunCampaign(const CampaignOptions& o, int& exit_code) {
    Shard shard;
    if (!o.shard.empty()) {
        const auto parsed = ParseShard(o.shard);
        if (!parsed) {
            std::cerr << "mochuan-sim: --shard " << o.shard << " is not I/N with 1 <= I <= N\n";
            exit_code = 2;
            return;
        }
        shard = *parsed;
    }
    // The first seed is written into the output, so a run that drew its seed from the system can
    // be repeated with --seed.
    const uint64_t first_seed = o.seed ? *o.seed : SystemSeed();
    const auto [first, last] = ShardRange(shard, o.seeds);
    const std::vector<nlohmann::json> runs =
        PlayCampaignSeeds(o.setup, first_seed, first, last, o.jobs > 0 ? o.jobs : DefaultJobs());
    // The total seed count goes into the JSON, not the size of this slice. The "shard" field marks
    // the output as one slice.
    nlohmann::json out = CampaignJson(o.setup, first_seed, o.seeds, runs);
    if (!o.shard.empty()) out["shard"] = o.shard;
    // A chart that cannot be written sets exit code 1, but the JSON is printed anyway.
    if (!o.chart.empty() && !WriteChart(out, o.chart)) exit_code = 1;
    std::cout << out.dump(2) << "\n";
}

void MergeShards(const std::vector<std::string>& files, const std::string& chart, int& exit_code) {
    std::vector<nlohmann::json> shards;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        // With exceptions turned off, bad or unreadable input yields a discarded value instead of
        // throwing. A single bad file aborts the merge before anything is joined.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!in.is_open() || j.is_discarded()) {
            std::cerr << "mochuan-sim: cannot read the campaign JSON " << file << "\n";
            exit_code = 1;
            return;
        }
        shards.push_back(std::move(j));
    }
    nlohmann::json out;
    if (auto problem = MergeCampaignShards(shards, out)) {
        std::cerr << "mochuan-sim: " << *problem << "\n";
        exit_code = 1;
        return;
    }
    if (!chart.empty() && !WriteChart(out, chart)) exit_code = 1;
    std::cout << out.dump(2) << "\n";
}

}  // namespace

void AddCampaignCommands(CLI::App& app, int& exit_code) {
    // The options live in a shared_ptr captured by the callback, so they outlive this function and
    // are still there when CLI11 parses and then runs the subcommand.
    auto o = std::make_shared<CampaignOptions>();
    CLI::App* cmd = app.add_subcommand(
        "campaign",
        "play a new character through the whole game with the campaign policy for D game days, over seeds S, "
        "S+1, …, checking the game's invariants every game hour; prints the runs and their summary as JSON");
    cmd->add_option("--gongfa", o->setup.gongfa, "martial path: 1 普功, 2 外功, 3 内功, 4 内外兼修")
        ->required()
        ->check(CLI::Range(1, 4));
    // Zero days is accepted; the run then covers only its starting moment.
    cmd->add_option("--days", o->setup.days, "game days to play")->required()->check(CLI::Range(0.0, 3650.0));
    cmd->add_option("--seed", o->seed, "the first seed (from the system when none)");
    cmd->add_option("--seeds", o->seeds, "how many seeds")->check(CLI::PositiveNumber);
    cmd->add_option("--jobs", o->jobs, "threads (the number of cores by default)")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--chart", o->chart, "also draw the level and the maps over the days as an SVG file");
    cmd->add_option("--shard", o->shard,
                    "play only slice I of N of the seeds (I from 1); see campaign-merge");
    cmd->add_option("--boss-chance", o->setup.policy.boss_chance, "challenge a boss from this win chance on")
        ->check(CLI::Range(0.0, 1.0));
    cmd->add_option("--dungeon-chance", o->setup.policy.dungeon_chance,
                    "enter a dungeon from this share of waves likely won")
        ->check(CLI::Range(0.0, 1.0));
    cmd->add_option("--fights", o->setup.policy.fights, "fights on copies for one win-chance estimate")
        ->check(CLI::Range(1, 1000));
    cmd->add_option(
           "--save-check-hours", o->setup.save_check_hours,
           "check that the game reads back from its save every H game hours, 1 by default (the other "
           "invariants every hour)")
        ->check(CLI::Range(1, 24 * 3650));
    cmd->callback([o, &exit_code] { RunCampaign(*o, exit_code); });

    // The merge command's file list and chart path are held the same way, shared between the
    // option bindings and the callback.
    auto files = std::make_shared<std::vector<std::string>>();
    auto chart = std::make_shared<std::string>();
    CLI::App* merge = app.add_subcommand(
        "campaign-merge",
        "join the JSON of the shards of one campaign into the output of one run over all its seeds");
    merge->add_option("FILES", *files, "the shards' JSON")->required();
    merge->add_option("--chart", *chart, "also draw the merged campaign as an SVG file");
    merge->callback([files, chart, &exit_code] { MergeShards(*files, *chart, exit_code); });
}

}  // namespace mochuan::sim
