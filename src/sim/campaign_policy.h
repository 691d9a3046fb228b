// The campaign's player: a short list of rules, run in order at every step, that play a character through
// the whole game with the clicks a player makes. Each rule reads the state as the window shows it and acts
// only through the control table.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "flow/win_chance.h"

namespace mochuan::sim {

/// What a campaign's timeline records: game seconds, what happened, and its value (a level, a map's name, a
/// win chance, waves won).
struct CampaignEvent {
    int64_t seconds = 0;
    std::string event;
    nlohmann::json value;
};

/// The policy's knobs; the defaults are what the campaign plays.
struct PolicyOptions {
    double boss_chance = 0.6;     // challenge a boss only at this estimated win chance or above
    double dungeon_chance = 0.5;  // enter a dungeon only when this share of its waves is likely won
    int fights = 16;              // fights on copies for one boss estimate; dungeon runs are 20 fights each
    int dungeon_runs = 4;         // dungeon runs on copies for one estimate
    int64_t probe_seconds = 600;  // game time a map is tried on a copy when the best map is sought
    int hp_threshold = 50;        // 当生命< … %时用生命药剂
    float gold_reserve = 200000;  // gold kept back from potions (the first plots cost 100000)
    float ingot_reserve = 1000;   // ingots kept back from backpack slots: one boss ticket
};

/// What the rules remember between steps: estimates and map probes are dear, so they are kept until the
/// character changes.
struct PolicyMemory {
    struct Estimate {
        uint64_t key = 0;
        int64_t at = -1;  // game seconds of the estimate; -1 for none
        int level = 0;
        WinChance chance;
    };
    std::array<Estimate, 2 * kMapCount> estimates{};  // by challenge, then map
    uint64_t map_key = 0;                             // the character when the best map was last sought
    int64_t map_probed_at = -1;
    int best_map = 0;
    int best_wave = 1;
    int64_t achievements_at = -1;
    int64_t crafted_at = -1;
    std::array<int, 3> plot_refused_at_level{};  // the level at which each producer's first plot was refused
    int boss_map = -1;  // the map of the boss challenge the policy started and has not yet seen end
    uint64_t bosses_before = 0;
};

/// One step of the campaign's player.
class CampaignPolicy {
  public:
    /// A player whose estimates draw from seeds derived from `seed`.
    CampaignPolicy(PolicyOptions options, uint64_t seed) : options_(options), seed_(seed) {}

    /// Runs every rule once, in order; the events the player's choices make go to `events`.
    void Act(Game& game, std::vector<CampaignEvent>& events);

    /// The rules' names in the order they run, for the README and the JSON.
    static std::vector<std::string_view> RuleNames();

    [[nodiscard]] const PolicyOptions& options() const { return options_; }
    [[nodiscard]] const PolicyMemory& memory() const { return memory_; }

    /// The score by which the policy wears a piece: the sum of the character's attacks and defences, half
    /// its hit, dodge, critical and damage-reduction figures, and a tenth of its maximum HP.
    static double CharacterScore(const GameState& s);

    /// What `piece` adds to the character score when worn by the character of `s`: its stats, and its
    /// primaries as the path turns them into stats. The better of two pieces of a kind has the higher.
    static double PieceScore(const GameState& s, const ItemRecord& piece);

    /// The estimated chance of winning `kind` on map `map` now: estimated again at a new level, or when the
    /// character changed otherwise and an hour (a boss) or six (a dungeon) have passed.
    const WinChance& ChanceOf(const Game& game, Challenge kind, int map);

    /// A fresh estimate of the boss of the furthest open map, with the potions a challenge drinks (the
    /// boxes are ticked as before a challenge): how far the character is from the next map.
    WinChance NextBossChance(Game& game);

  private:
    // Plays the top open maps at each wave size on copies and keeps the one with the most experience.
    void FindBestMap(const Game& game);

    PolicyOptions options_;
    uint64_t seed_;
    PolicyMemory memory_;
    friend struct PolicyRules;
};

/// A game hour in seconds: how long an estimate holds.
inline constexpr int64_t kHour = 3600;

/// The highest open map: the one whose boss opens the next.
int FrontierMap(const GameState& s);

}  // namespace mochuan::sim
