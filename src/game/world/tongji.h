// The designers' balancing calculator: the average statistics of a character in a full set of 神话
// equipment, and of a model monster, over 2000 samples. It works on copies: a player's game is never touched.
#pragma once

#include <array>
#include <string_view>

#include "core/game_state.h"
#include "engine/random.h"

namespace mochuan {

class Game;

/// Samples of one run.
inline constexpr int kTongjiSamples = 2000;
/// The highest levels the calculators take: the character's table ends at 140, the monsters' at 255.
inline constexpr int kTongjiMaxLevel = 140;
inline constexpr int kTongjiMaxLevel2 = 255;

/// The thirteen result boxes of a calculator, in the window's order: 生命 (`shengming_max`), then 普攻, 外攻,
/// 内攻, 命中, 暴击, 暴伤, 普防, 外防, 内防, 闪避, 抗暴, 减伤. A run adds its samples to what a box holds
/// and leaves Int(total / 2000) there, so a second run starts from the first one's average.
using TongjiBoxes = std::array<double, 13>;

/// The names of the boxes, without the suffix "2" of the monster's: "T_shengming", "T_pugong" …
extern const std::array<std::string_view, 13> kTongjiBoxNames;

/// 人物统计 on a copy of `s`: a character of `level` with primaries raised by the level, wearing eight 神话
/// pieces made at `monster_level` (17 + 1 + 7 draws each, kinds in slot order), sample after sample.
TongjiBoxes CharacterTongji(const GameState& s, Random& rng, float level, float monster_level,
                            const TongjiBoxes& boxes = {});

/// 怪物统计: the model monster of `monster_level`, one draw for each of its twelve combat values a sample.
TongjiBoxes MonsterTongji(Random& rng, float monster_level, const TongjiBoxes& boxes = {});

/// The window's level boxes take whole numbers of up to three digits, or nothing while the player types.
void TypeTongjiLevel(GameState& s, std::string_view text, bool monster);

/// Shows and hides the window 统计.
void OpenTongji(GameState& s);
void CloseTongji(GameState& s);

/// 人物统计 and 怪物统计 of the window 统计 with the levels in its boxes (raised to 1 and lowered to the
/// highest level, and the boxes then show the levels used; an empty box runs nothing). The draws come from
/// a generator seeded off the filler source, so the fights' draws and the player's game stay as they were.
void RunCharacterTongji(Game& g);
void RunMonsterTongji(Game& g);

}  // namespace mochuan
