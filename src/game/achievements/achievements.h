// The ten achievement lines: counters of the character's progress, tiers with rising thresholds, and the
// rewards claimed one tier a click, in order.
#pragma once

#include <string>

#include "core/game_state.h"

namespace mochuan {

/// Rows of the page 成就1, one a line.
inline constexpr int kAchievementRows = 10;

/// 领取奖励 of row r (0..9): claims the next tier of its line when its counter has reached it
/// ("未达到要求！", "做人要厚道！" once every tier is claimed, "背包已满！" for an item reward without an
/// empty slot).
void ClaimAchievement(GameState& s, int r);

/// The caption of row r's next threshold, or "已领取所有奖励" once its last tier is claimed.
std::string AchievementCaption(const GameState& s, int r);

/// The counter shown beside row r (its integer part).
float AchievementCounter(const GameState& s, int r);

/// The fixed caption of row r's frame, and of its counter label ("" for row 0, which has none).
const char* AchievementFrameCaption(int r);
const char* AchievementCounterCaption(int r);

}  // namespace mochuan
