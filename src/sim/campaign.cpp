/*
 * Runs simulated campaigns. Each seed gets a fresh game that writes no files, and a policy acts
 * between fixed time steps. Changes between steps (levels, newly opened maps, boss and dungeon
 * endings) become a timeline of events. Each simulated hour, and at the end, invariants on stacks,
 * currencies, HP and worn pieces are checked, with a save round trip on a coarser schedule; the
 * first failure ends the run. Runs spread across threads and seeds split into shards.
 * SummarizeCampaign turns the runs into quantiles of the time to each level and map, and
 * MergeCampaignShards checks that the shards belong to one campaign and cover each seed once
 * before summarising them together.
 */
#include "campaign.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "core/kinds.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "inventory/equipment_slots.h"
#include "persist/save_file.h"
#include "persist/save_rows.h"
#include "progress/progress_log.h"
#include "saved/json_number.h"
#include "seeds.h"
#include "world/maps.h"

namespace mochuan::sim {
namespace {

// Simulated seconds between invariant checks: one hour.
constexpr int64_t kInvariantEvery = 3600;

template <size_t N>
std::optional<std::string> BrokenStacks(std::string_view where, const std::array<ItemRecord, N>& items,
                                        const std::array<float, N>& counts) {
    // Returns the first bad slot as "where(i)". The negated comparisons also reject a NaN count,
    // since every comparison with NaN is false.
    for (size_t i = 0; i < N; ++i) {
        auto at = [&] { return std::string(where) + "(" + std::to_string(i) + ")"; };
        if (items[i].empty()) {
            // Clearing leaves a count of a few millionths: the game's own mark of an emptied slot.
            if (!(items[i] == ItemRecord{}) || !(counts[i] >= 0 && counts[i] < 1))
                return "empty slot not all zero: " + at();
        } else if (!(counts[i] >= 1 && counts[i] <= kStackLimit)) {
            // A filled slot must hold 1..kStackLimit.
            return "stack count outside 1..99999: " + at() + " holds " + std::to_string(counts[i]);
        }
    }
    return std::nullopt;
}

std::optional<std::string> BrokenCurrency(const GameState& s) {
    const std::pair<std::string_view, float> currencies[] = {
        {"jinbi", s.character.jinbi}, {"yuanbao", s.character.yuanbao}, {"shengwang", s.character.shengwang}};
    for (const auto& [name, v] : currencies) {
        // isfinite rejects NaN and both infinities; negatives are rejected next.
        if (!std::isfinite(v) || v < 0) return "currency not finite and >= 0: " + std::string(name);
    }
    return std::nullopt;
}

std::optional<std::string> BrokenWornPieces(const GameState& s) {
    for (int w = 0; w < kEquipSlots; ++w) {
        const ItemRecord& worn = s.inventory.zhuangbei[static_cast<size_t>(w)];
        if (worn.empty()) continue;
        // A piece fails when it is not equipment, or when the slot its kind maps to is not the
        // slot it is worn in.
        if (!worn.is_equipment || EquipSlotOf(worn.leixing) != w)
            return "worn piece out of its slot: " + worn.leixing + " in slot " + std::to_string(w);
    }
    return std::nullopt;
}

// Every value a save carries, in the order of its rows as the save file's row table walks them, as raw
// bytes handed to `Sink`: two states save alike when their bytes are equal.
template <class Sink>
class SavedValues {
  public:
    explicit SavedValues(Sink& sink) : sink_(sink) {}

    // The row number is ignored, and a fold expression puts each value in argument order, so only
    // values and their order count.
    template <class... T>
    void Row(int, const T&... values) {
        (Put(values), ...);
    }
    // The header and per-slot hooks add no bytes.
    bool Header(const GameState&) { return true; }
    void BeforeBackpackSlot(const GameState&, size_t) {}
    void BeforeWarehouseSlot(const GameState&, size_t) {}
    void BeforeEquipmentSlot(const GameState&, size_t) {}
    void BeforeIdlePotionSlot(const GameState&, size_t) {}

  private:
    void Put(const std::string& text) {
        // A string goes in as its length, then its characters, so "ab","c" and "a","bc" in
        // adjacent rows pack differently.
        Put(text.size());
        sink_.Bytes(text.data(), text.size());
    }
    template <class T>
    void Put(const T& v) {
        // Values compare by their bits, so 0.0 and -0.0 differ, while a NaN equals an identical
        // NaN.
        sink_.Bytes(reinterpret_cast<const char*>(&v), sizeof v);  // NOLINT: the value's own bytes
    }

    Sink& sink_;
};

// Writes the bytes into `out`, which keeps its buffer from one check to the next.
struct PackedValues {
    std::string& out;
    size_t size = 0;
    void Bytes(const char* p, size_t n) {
        // Grows to at least double the size, or to the need plus 4096, so repeated checks seldom
        // reallocate. Only the first size bytes are meaningful; bytes left over from an earlier
        // check lie beyond them.
        if (size + n > out.size()) out.resize(std::max(2 * out.size(), size + n + 4096));
        std::memcpy(out.data() + size, p, n);
        size += n;
    }
};

// Holds the bytes against those packed before.
struct SameValues {
    std::string_view packed;
    size_t size = 0;
    bool same = true;
    void Bytes(const char* p, size_t n) {
        // After the first mismatch or overrun, short-circuiting skips the memcmp. size keeps
        // counting, so a read-back with fewer bytes is caught by the length check.
        same = same && size + n <= packed.size() && std::memcmp(packed.data() + size, p, n) == 0;
        size += n;
    }
};

// Encodes and decodes with the settings' cipher key. It packs the original's saved values, then
// compares the decoded state's values against them; fields a save does not carry are not compared.
std::optional<std::string> BrokenSave(const Game& game) {
    // Through the file's bytes and back: what was read must be every saved value that was written. The
    // buffers stay with the thread: a campaign checks hundreds of times.
    thread_local std::vector<uint8_t> file;
    thread_local std::string written;
    if (const PersistResult r = EncodeSaveFile(game.state, game.settings.cipher_key, file); !r)
        return "save not written: " + r.error;
    GameState back;
    if (const PersistResult r = DecodeSaveFile(file, game.settings.cipher_key, back); !r)
        return "save not read back: " + r.error;
    PackedValues packed{written};
    SavedValues<PackedValues> pack(packed);
    save_rows::Transfer(game.state, pack);
    // Only the bytes written in this check are compared, not the buffer's leftover tail.
    SameValues held{std::string_view(written.data(), packed.size)};
    SavedValues<SameValues> hold(held);
    save_rows::Transfer(back, hold);
    if (!held.same || held.size != packed.size) return "save read back differs";
    return std::nullopt;
}

// What the timeline watches between two looks of the player.
struct Watch {
    int level = 0;
    std::array<bool, kMapCount> open{};
    // Boss victories so far; a boss fight's ending counts as won when this number rose.
    uint64_t bosses = 0;
    uint64_t waves = 0;
    bool boss_running = false;
    bool dungeon_running = false;
    // The map before the step, so an ending is credited to the map it was fought on.
    std::string map;
};

Watch WatchOf(const Game& game) {
    const GameState& s = game.state;
    return Watch{static_cast<int>(s.character.dengji),
                 s.world.ditu_jiesuo,
                 s.session.tally.boss_victories,
                 s.session.tally.dungeon_victories,
                 game.clock.enabled(TimerId::Tim_zhandou_Boss),
                 game.clock.enabled(TimerId::Tim_zhandou_fuben),
                 s.fight.ditu_mingcheng};
}

// Per map: dungeon runs and their waves won. Only the first run of each map goes into the timeline.
struct DungeonTally {
    int runs = 0;
    uint64_t waves = 0;
};

void RecordChanges(const Watch& before, const Watch& after, int64_t seconds,
                   std::vector<CampaignEvent>& events, std::map<std::string, DungeonTally>& dungeons,
                   uint64_t& waves_at_entry) {
    // Each level gained in a step gets its own event with the same time, so going from 4 to 6
    // records 5 and 6.
    for (int level = before.level + 1; level <= after.level; ++level)
        events.push_back({seconds, "level", level});
    for (size_t k = 0; k < kMapCount; ++k) {
        // Only maps that became open during this step.
        if (after.open[k] && !before.open[k]) events.push_back({seconds, "map", std::string(kMaps[k].name)});
    }
    if (before.boss_running && !after.boss_running) {
        const bool won = after.bosses > before.bosses;
        events.push_back({seconds, won ? "boss" : "boss_lost", before.map});
    }
    if (before.dungeon_running && !after.dungeon_running) {
        DungeonTally& d = dungeons[before.map];
        // Waves won since the dungeon started: PlayCampaign stores the victory count at entry.
        const uint64_t won = after.waves - waves_at_entry;
        // The per-map tally still counts every run.
        if (d.runs == 0) events.push_back({seconds, "dungeon", {{"map", before.map}, {"waves_won", won}}});
        ++d.runs;
        d.waves += won;
    }
}

// The quantile of `sorted` where a run that never got there is +infinity; null when it decides.
nlohmann::json QuantileOrNull(const std::vector<double>& sorted, double q) {
    // A rank that falls on a run is that run's time, even beside a never (0 × infinity is no number).
    const double rank = q * static_cast<double>(sorted.size() - 1);
    // With 11 runs and q 0.5 the rank is exactly 5, so the result is sorted[5], or null if that
    // run never got there.
    const double v = rank == std::floor(rank) ? sorted[static_cast<size_t>(rank)] : Quantile(sorted, q);
    return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
}

nlohmann::json TimesTo(std::vector<double> times, size_t runs) {
    const size_t reached = times.size();
    // Runs that never got there are padded in as +infinity and sort last. With 10 runs and 7
    // reached, p50 (rank 4.5) uses reached times, while p90 (rank 8.1) falls among the infinities
    // and is null.
    times.resize(runs, std::numeric_limits<double>::infinity());
    std::sort(times.begin(), times.end());
    return {{"runs_reached", reached},
            {"p10", QuantileOrNull(times, 0.1)},
            {"p50", QuantileOrNull(times, 0.5)},
            {"p90", QuantileOrNull(times, 0.9)}};
}

nlohmann::json SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {{"p10", Quantile(values, 0.1)},
            {"p50", Quantile(values, 0.5)},
            {"p90", Quantile(values, 0.9)},
            {"min", values.empty() ? 0.0 : values.front()},
            {"max", values.empty() ? 0.0 : values.back()}};
}

nlohmann::json PolicyJson(const CampaignSetup& setup) {
    const PolicyOptions& p = setup.policy;
    nlohmann::json rules = nlohmann::json::array();
    for (std::string_view name : CampaignPolicy::RuleNames()) rules.push_back(std::string(name));
    // The policy block is one of the fields MergeCheckedShards requires to be equal across shards.
    return {{"boss_chance", p.boss_chance},
            {"dungeon_chance", p.dungeon_chance},
            {"fights", p.fights},
            {"dungeon_runs", p.dungeon_runs},
            {"probe_seconds", p.probe_seconds},
            {"hp_threshold", p.hp_threshold},
            {"gold_reserve", p.gold_reserve},
            {"ingot_reserve", p.ingot_reserve},
            {"step_seconds", setup.step_seconds},
            {"save_check_hours", setup.save_check_hours},
            {"rules", rules}};
}

}  // namespace

std::optional<Shard> ParseShard(std::string_view text) {
    // Takes "index/count"; both parts must be decimal digits with nothing left over, and 1 ≤ index
    // ≤ count. "2/4" passes; "0/4", "5/4", "+2/4" and "2/4x" are refused.
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    Shard shard;
    const std::string_view i = text.substr(0, slash), n = text.substr(slash + 1);
    const auto a = std::from_chars(i.data(), i.data() + i.size(), shard.index);
    const auto b = std::from_chars(n.data(), n.data() + n.size(), shard.count);
    if (a.ec != std::errc() || a.ptr != i.data() + i.size() || b.ec != std::errc() ||
        b.ptr != n.data() + n.size() || shard.count < 1 || shard.index < 1 || shard.index > shard.count)
        return std::nullopt;
    return shard;
}

std::pair<int, int> ShardRange(Shard shard, int seeds) {
    // Gives the half-open range [seeds·(index−1)/count, seeds·index/count), multiplied in 64 bits.
    // With 10 seeds, shard 2/3 gets [3, 6), and the shards tile 0..seeds with no gap or overlap.
    const auto at = [&](int i) { return static_cast<int>(static_cast<int64_t>(seeds) * i / shard.count); };
    return {at(shard.index - 1), at(shard.index)};
}

std::unique_ptr<Game> NewCampaignGame(int gongfa, uint64_t seed) {
    GameSettings settings;
    settings.write_files = false;  // a campaign touches no file
    // The filler seed is derived from the seed by XOR with a fixed constant, so each seed has its
    // own filler stream.
    settings.filler_seed = seed ^ 0x9e3779b97f4a7c15ULL;
    auto game = MakeGame(std::make_unique<SeededRandom>(seed), settings);
    // The new game of the creation window, without its first save.
    SetUpNewCharacter(game->state, game->rng(), static_cast<uint8_t>(gongfa));
    AdoptProgress(game->state, std::nullopt);
    StartUp(*game);
    return game;
}

std::optional<std::string> BrokenInvariant(const Game& game, bool with_save) {
    const GameState& s = game.state;
    // The checks run in this order and the first failure is returned; the save round trip runs
    // only on request.
    if (auto b = BrokenStacks("beibao", s.inventory.beibao, s.inventory.beibao_count)) return b;
    if (auto b = BrokenStacks("cangku", s.inventory.cangku, s.inventory.cangku_count)) return b;
    if (auto b = BrokenCurrency(s)) return b;
    // The negated range test also rejects a NaN HP.
    if (!(s.character.shengming_now >= 0 && s.character.shengming_now <= s.character.shengming_max))
        return "HP outside 0..max: " + std::to_string(s.character.shengming_now) + " of " +
               std::to_string(s.character.shengming_max);
    if (auto b = BrokenWornPieces(s)) return b;
    return with_save ? BrokenSave(game) : std::nullopt;
}

nlohmann::json PlayCampaign(Game& game, const CampaignSetup& setup, uint64_t seed) {
    CampaignPolicy policy(setup.policy, seed);
    std::vector<CampaignEvent> events;
    std::map<std::string, DungeonTally> dungeons;
    nlohmann::json broken = nlohmann::json::array();
    uint64_t waves_at_entry = 0;
    game.state.screen.battle_log.set_kept(false);
    const int64_t start = game.clock.now() / 1000;
    const auto end = static_cast<int64_t>(std::llround(setup.days * 86400));
    // The policy acts once before any time passes, then after every step.
    policy.Act(game, events);
    for (int64_t t = 0; t < end;) {
        // Each step is step_seconds, shortened at the end to land exactly on days × 86400.
        const int64_t step = std::min(setup.step_seconds, end - t);
        const Watch before = WatchOf(game);
        game.advance(step * 1000);
        t += step;
        RecordChanges(before, WatchOf(game), game.clock.now() / 1000, events, dungeons, waves_at_entry);
        if (t % kInvariantEvery == 0 || t == end) {
            // With save_check_hours 6, invariants are checked hourly and the save every six hours;
            // both are checked at the end. A value below 1 counts as 1.
            const bool with_save =
                t % (kInvariantEvery * std::max(setup.save_check_hours, 1)) == 0 || t == end;
            if (auto b = BrokenInvariant(game, with_save)) {
                broken.push_back({{"seconds", game.clock.now() / 1000 - start}, {"invariant", *b}});
                break;  // the first broken invariant ends the run
            }
        }
        // When the policy has just started a dungeon, the current victory count is stored, so
        // RecordChanges counts only this run's waves.
        const bool dungeon_before = game.clock.enabled(TimerId::Tim_zhandou_fuben);
        policy.Act(game, events);
        if (!dungeon_before && game.clock.enabled(TimerId::Tim_zhandou_fuben))
            waves_at_entry = game.state.session.tally.dungeon_victories;
    }
    nlohmann::json timeline = nlohmann::json::array();
    for (const CampaignEvent& e : events) {
        timeline.push_back({{"seconds", e.seconds - start}, {"event", e.event}, {"value", e.value}});
    }
    nlohmann::json opened = nlohmann::json::array();
    for (size_t k = 0; k < kMapCount; ++k) {
        if (MapOpen(game.state.world, static_cast<int>(k))) opened.push_back(std::string(kMaps[k].name));
    }
    // How far the next map is: the furthest open map's boss estimated once more at the end.
    nlohmann::json next_boss = nullptr;
    if (const int frontier = FrontierMap(game.state); NextMap(frontier)) {
        next_boss = {{"map", kMaps[static_cast<size_t>(frontier)].name},
                     {"win_chance", policy.NextBossChance(game).chance}};
    }
    nlohmann::json dungeon_json = nlohmann::json::object();
    for (const auto& [map, d] : dungeons) dungeon_json[map] = {{"runs", d.runs}, {"waves_won", d.waves}};
    return {{"timeline", timeline},    {"level_reached", static_cast<int>(game.state.character.dengji)},
            {"maps_unlocked", opened}, {"dungeons", dungeon_json},
            {"next_boss", next_boss},  {"invariants_broken", broken}};
}

std::vector<nlohmann::json> PlayCampaignSeeds(const CampaignSetup& setup, uint64_t first_seed, int first,
                                              int last, int jobs) {
    // Each run is stored at index k, so the output follows seed order whichever thread finishes
    // first. An empty or reversed range gives an empty list.
    std::vector<nlohmann::json> runs(static_cast<size_t>(std::max(last - first, 0)));
    ForEachInThreads(last - first, jobs, [&](int k) {
        // Seed number first + k, counted from first_seed.
        const uint64_t seed = first_seed + static_cast<uint64_t>(first + k);
        auto game = NewCampaignGame(setup.gongfa, seed);
        nlohmann::json run = {{"seed", seed}};
        run.update(PlayCampaign(*game, setup, seed));
        runs[static_cast<size_t>(k)] = std::move(run);
    });
    return runs;
}

nlohmann::json SummarizeCampaign(const std::vector<nlohmann::json>& runs) {
    std::map<int, std::vector<double>> to_level;
    std::map<std::string, std::vector<double>> to_map;
    std::vector<double> levels, maps;
    int broken = 0;
    for (const nlohmann::json& run : runs) {
        for (const nlohmann::json& e : run.at("timeline")) {
            const auto seconds = e.at("seconds").get<double>();
            // Groups times by level and by map; TimesTo pads each group to the run count, so a run
            // that missed a level counts as never.
            if (e.at("event") == "level") to_level[WholeNumber<int>(e.at("value"))].push_back(seconds);
            if (e.at("event") == "map") to_map[e.at("value").get<std::string>()].push_back(seconds);
        }
        levels.push_back(run.at("level_reached").get<double>());
        maps.push_back(static_cast<double>(run.at("maps_unlocked").size()));
        broken += run.at("invariants_broken").empty() ? 0 : 1;
    }
    // Lists, so that levels and maps keep their order: level 2, 3, … and the maps along the chain.
    nlohmann::json level_json = nlohmann::json::array(), map_json = nlohmann::json::array();
    for (auto& [level, times] : to_level) {
        nlohmann::json row = {{"level", level}};
        row.update(TimesTo(times, runs.size()));
        level_json.push_back(std::move(row));
    }
    // Maps follow the order of kMaps, and maps no run opened are left out.
    for (const MapInfo& m : kMaps) {
        const auto it = to_map.find(std::string(m.name));
        if (it == to_map.end()) continue;
        nlohmann::json row = {{"map", m.name}};
        row.update(TimesTo(it->second, runs.size()));
        map_json.push_back(std::move(row));
    }
    return {{"runs", runs.size()},
            {"seconds_to_level", level_json},
            {"seconds_to_map", map_json},
            {"level_reached", SpreadOf(levels)},
            {"maps_unlocked", SpreadOf(maps)},
            {"runs_with_broken_invariants", broken}};
}

nlohmann::json CampaignJson(const CampaignSetup& setup, uint64_t first_seed, int seeds,
                            const std::vector<nlohmann::json>& runs) {
    // gongfa, days, first_seed, seeds and policy are what shards must agree on when merged.
    return {{"gongfa", setup.gongfa},
            {"days", setup.days},
            {"first_seed", first_seed},
            {"seeds", seeds},
            {"policy", PolicyJson(setup)},
            {"summary", SummarizeCampaign(runs)},
            {"runs", runs}};
}

namespace {

std::optional<std::string> MergeCheckedShards(const std::vector<nlohmann::json>& shards,
                                              nlohmann::json& out) {
    // Each shard is checked against the first on the identifying fields, and its runs are pooled.
    const nlohmann::json& first = shards.front();
    std::vector<nlohmann::json> runs;
    for (const nlohmann::json& shard : shards) {
        for (const char* key : {"gongfa", "days", "first_seed", "seeds", "policy"}) {
            if (!shard.contains(key) || shard.at(key) != first.at(key))
                return std::string("the shards differ in ") + key;
        }
        for (const nlohmann::json& run : shard.at("runs")) {
            (void)WholeNumber<uint64_t>(run.at("seed"));  // the sort below reads it
            runs.push_back(run);
        }
    }
    (void)WholeNumber<int>(first.at("gongfa"));
    const auto first_seed = WholeNumber<uint64_t>(first.at("first_seed"));
    const int seeds = WholeNumber<int>(first.at("seeds"));
    std::sort(runs.begin(), runs.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a.at("seed").get<uint64_t>() < b.at("seed").get<uint64_t>();
    });
    // Sorted seeds make a duplicate adjacent, but the set catches any duplicate.
    std::set<uint64_t> seen;
    for (const nlohmann::json& run : runs) {
        const auto seed = run.at("seed").get<uint64_t>();
        if (!seen.insert(seed).second) return "seed " + std::to_string(seed) + " is in more than one shard";
    }
    // With distinct sorted seeds, a count of seeds running from first_seed to first_seed + seeds −
    // 1 means every seed is present exactly once.
    if (runs.size() != static_cast<size_t>(seeds) ||
        (!runs.empty() &&
         (runs.front().at("seed").get<uint64_t>() != first_seed ||
          runs.back().at("seed").get<uint64_t>() != first_seed + static_cast<uint64_t>(seeds) - 1)))
        return "the shards hold " + std::to_string(runs.size()) + " of the " + std::to_string(seeds) +
               " seeds";
    // The merged output is the first shard without its "shard" key, with the summary recomputed
    // over all the runs.
    out = first;
    out.erase("shard");
    out["summary"] = SummarizeCampaign(runs);
    out["runs"] = std::move(runs);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> MergeCampaignShards(const std::vector<nlohmann::json>& shards,
                                               nlohmann::json& out) {
    // An empty list is refused first, because the merge reads shards.front().
    if (shards.empty()) return "no shards to merge";
    // The shards are files a batch runner carried about: a missing field or a number that no campaign
    // writes is refused with what is wrong, never read past or cast.
    try {
        return MergeCheckedShards(shards, out);
    } catch (const std::exception& e) {
        // A missing key makes nlohmann's at() throw, and any such exception comes back as this
        // message.
        return std::string("not the output of mochuan-sim campaign: ") + e.what();
    }
}

}  // namespace mochuan::sim
