// Enhancement (强化): stars 0..9 on a piece of level 35 or more. Each attempt uses one stone of the grade its
// star band needs and one lucky stone if the lucky-stone slot holds any; success multiplies the piece's main
// stats by its kind's growth factor, failure divides them again (except at 0, 3 and 6 stars).
#pragma once

#include <cstdint>
#include <optional>

#include "core/game_state.h"
#include "core/items.h"

namespace mochuan {

class Game;

/// The most stars a piece can have.
inline constexpr float kMaxStars = 9;
/// The result label's colours while it blinks.
inline constexpr uint32_t kEnhanceSuccessColour = 0x008000;
inline constexpr uint32_t kEnhanceFailureColour = 0xFF0000;
inline constexpr const char* kEnhanceSuccess = "强化成功";
inline constexpr const char* kEnhanceFailure = "强化失败";

/// The help text of the enhancement page, `Label1(46)`.
extern const char* const kEnhancementHelp;

/// The enhancement stone an attempt at `stars` needs (low for 0..2, middle for 3..5, high for 6..8); none
/// at 9 stars.
std::optional<ItemId> StoneForStars(float stars);

/// 装备强化 (`Command2(1)`): refuses an empty slot ("请放入装备！") and a piece at 9 stars
/// ("已达到强化上限！") before any stone is looked for, else one attempt with the stone of the star band.
void EnhanceEquipment(Game& game);

/// One attempt with `stone`: the first backpack stack of that name ("背包中缺少" + name, using nothing, when
/// there is none), one draw r, success when base rate + lucky-stone bonus > r·100. The stone and a lucky
/// stone are used whatever the outcome; the result label starts to blink.
void TryEnhance(Game& game, ItemId stone);

/// One tick of `Tim_qianghua`: the result label shows after the first and third tick and hides after the
/// second; the fourth hides it, resets the count and stops the timer.
void EnhanceBlinkTick(Game& game);

}  // namespace mochuan
