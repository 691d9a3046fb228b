/*
 * Plays offline idling at a start and reports it. `OfflineSecondsDue` turns the side record's
 * options, save fingerprint and save time into capped seconds. `ContinueGame` stores these in
 * `offline_due`, and `PlayOfflineProgress` spends them once through `BeginIdling` and
 * `PlayIdleTime`, taking a `RunStart` first. `OfflineReport` subtracts that start from the current
 * counters.
 */
#include "flow/offline_play.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace mochuan {
namespace {

std::string Whole(double v) {
    return std::to_string(static_cast<int64_t>(std::llround(v)));
}

// Zero and positive numbers get a "+", so 0 shows as "+0".
std::string Signed(double v) {
    const int64_t n = std::llround(v);
    return (n >= 0 ? "+" : "") + std::to_string(n);
}

}  // namespace

std::string DurationText(int64_t seconds) {
    std::string out;
    if (seconds >= 3600) out += std::to_string(seconds / 3600) + "小时";
    // Minutes are taken modulo 60 once an hour is counted: 3723 gives 1小时2分3秒, 300 gives 5分0秒, and
    // 59 gives only 59秒.
    if (seconds >= 60) out += std::to_string(seconds / 60 % 60) + "分";
    return out + std::to_string(seconds % 60) + "秒";
}

int64_t OfflineSecondsDue(const std::optional<SettingsRecord>& record, uint64_t save_fingerprint,
                          int64_t now) {
    if (!record || !record->options.enabled || !record->guaji_zhong || record->ditu_mingcheng.empty())
        return 0;
    // A record of another save (an older one, or the backup loaded in its place) would replay time twice.
    if (record->save_fingerprint != save_fingerprint) return 0;
    const int64_t away = now - record->saved_at;
    if (away <= 0) return 0;  // a clock set back plays nothing
    // Example: 10 hours away with `cap_hours` at 8 plays 28800 seconds.
    return std::min<int64_t>(away, int64_t{record->options.cap_hours} * 3600);
}

OfflineOutcome PlayOfflineProgress(Game& game, const PlayProgress& progress) {
    OfflineOutcome outcome;
    // The due time is replaced with an empty one before anything runs, so a second call plays
    // nothing even when this one fails.
    const OfflineDue due = std::exchange(game.state.session.offline_due, OfflineDue{});
    const int64_t seconds = due.seconds;
    if (seconds <= 0) return outcome;
    const IdlePlan plan{due.ditu_mingcheng, due.wave_size, due.guaji_shezhi};
    // When `BeginIdling` returns an error, the outcome keeps 0 seconds, so the caller can tell
    // nothing was played.
    if (BeginIdling(game, plan)) return outcome;  // the map is no longer open to this save
    outcome.start = RunStartOf(game);
    PlayIdleTime(game, seconds, progress);
    outcome.seconds = seconds;
    return outcome;
}

std::string OfflineReport(const Game& game, const OfflineOutcome& o) {
    const GameState& s = game.state;
    const FightTally& t = s.session.tally;
    const FightTally& t0 = o.start.tally;
    uint64_t equipment = 0;
    // Equipment drops are counted per quality; the differences are summed into one total.
    for (size_t q = 0; q < t.equipment.size(); ++q) equipment += t.equipment[q] - t0.equipment[q];
    return "离线挂机 " + DurationText(o.seconds) + "\n" +                         //
           "胜利 " + std::to_string(t.victories - t0.victories) + " 次，失败 " +  //
           std::to_string(t.defeats - t0.defeats) + " 次\n" +                     //
           "经验 " + Signed(t.jingyan - t0.jingyan) + "\n" +                      //
           "等级 " + Whole(std::floor(static_cast<double>(o.start.dengji))) + " → " +
           Whole(std::floor(static_cast<double>(s.character.dengji))) + "\n" +  //
           "金币 " + Signed(static_cast<double>(s.character.jinbi) - static_cast<double>(o.start.jinbi)) +
           "\n" +  //
           "掉落 装备 " + std::to_string(equipment) + " 件，物品 " +
           std::to_string(t.stackables - t0.stackables) + " 个\n" +  //
           "背包已满而失去的掉落 " + std::to_string(t.lost - t0.lost) + " 个";
}

}  // namespace mochuan
