// Start-up: the new character, and the set-up common to a new and a loaded game.
#pragma once

#include "engine/game.h"
#include "persist/persist_result.h"

namespace mochuan {

/// Descriptions of the four martial paths in the creation window, by `gongfa` 1..4.
inline constexpr const char* kGongfaDescriptions[5] = {
    "", "以普通攻击为主，闪避高，伤害最高，防御最低", "以外功攻击为主，防御高，命中高，伤害中等",
    "以内功攻击为主，伤害低，暴击几率高，防御高", "内外功兼修，攻防平衡，但有出色的暴击伤害"};

/// Captions of the path label of the main window, by `gongfa` 1..4.
inline constexpr const char* kGongfaLabels[5] = {"", "普攻类型", "外功类型", "内功类型", "内外兼修"};

/// Portrait file names under pic/touxiang, by `gongfa` 1..4.
inline constexpr const char* kPortraitFiles[5] = {"", "普功.bmp", "外功.bmp", "内功.bmp", "内外.bmp"};

/// The enhancement help text shown on the enhancement page.
extern const char* const kEnhancementHelp;

/// Fills the state of a new character of path `gongfa` (1..4) with its starter backpack; no files.
/// Draws the starter weapon: 17 attribute values, the quality count, then seven picks.
void SetUpNewCharacter(GameState& s, Random& rng, uint8_t gongfa);

/// Sets up a new character of the chosen `gongfa`, writes the flag file and saves at once.
/// The game state is set up even when a file cannot be written; the result says so.
PersistResult NewGame(Game& game, uint8_t gongfa);

/// The set-up after a new game or a load: skill names and paths, statistics, one monster a wave.
void StartUp(Game& game);

}  // namespace mochuan
