// Idling for a stretch of game time, as `mochuan-sim run` and offline play do: the idle settings, the wave
// size and the map set by the operations behind the player's controls, idling started, then game time played
// in slices.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "engine/game.h"

namespace mochuan {

/// Where and how to idle.
struct IdlePlan {
    std::string map;          // the map's name, e.g. "尚武村"
    int wave_size = 1;        // 刷怪数量 1..3
    IdleSettings settings{};  // the boxes and the threshold of 挂机设置
};

/// Sets up `plan` as the player would: types the threshold when it differs, ticks the boxes that differ,
/// presses "保存设置" when any box is ticked, chooses the wave size and the map and presses "开始挂机". An
/// error when the threshold is refused or the map is locked (the dialog's text).
std::optional<std::string> BeginIdling(Game& game, const IdlePlan& plan);

/// Called between slices of play with the seconds played so far and the seconds to play.
using PlayProgress = std::function<void(int64_t done, int64_t total)>;

/// Plays `seconds` of game time with the disk writes of the autosave off (its counters run), in slices of
/// ten minutes of game time, calling `progress` after each; the disk writes are as before afterwards.
void PlayIdleTime(Game& game, int64_t seconds, const PlayProgress& progress = {});

/// What a stretch of play starts from, to tell what it achieved.
struct RunStart {
    float dengji = 0;
    float jinbi = 0;
    FightTally tally{};
    std::array<bool, kMapCount> ditu_jiesuo{};
    float qianghua_chenggong_cishu = 0;
    float qianghua_shibai_cishu = 0;
};

/// What a stretch of play starts from in `game`.
RunStart RunStartOf(const Game& game);

}  // namespace mochuan
