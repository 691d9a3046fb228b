// The character's twelve derived statistics and the values the character panel shows.
#pragma once

#include <string>

#include "core/game_state.h"

namespace mochuan {

/// Derives `shengming_max` and the twelve statistics from the path, primaries, level and worn equipment.
void RecomputeStats(GameState& s);

/// The game's "#" display pattern: the digits of the integer part, and an empty text for 0.
std::string FormatHash(double value);

/// Width of a bar of `full` units for now / max, unclamped; 0 when max is 0.
int BarWidth(double now, double max, int full);

/// Full width of the character panel's bars, in the game's twips.
inline constexpr int kPanelBarTwips = 1970;

/// The texts of the character panel, as the window shows them.
struct StatsPanel {
    std::string zhaojia, neili, tizhi, minjie;
    std::string pugong, waigong, neigong, mingzhong, baoji, baoshang;
    std::string pufang, waifang, neifang, shanbi, kangbao, jianshang;
    std::string shengming, jingyan, tili;                  // "now/max"
    int shengming_bar = 0, jingyan_bar = 0, tili_bar = 0;  // bar widths of kPanelBarTwips, unclamped
    std::string dengji;                                    // plain decimal
    std::string shengwang, yuanbao, jinbi;
};

/// What `ShowStats` writes into the character panel.
StatsPanel ShowStats(const GameState& s);

}  // namespace mochuan
