// The fourteen maps of the world and their unlock chain.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/found.h"
#include "core/game_state.h"

namespace mochuan {

class Game;

/// One map of the chain: its button, the levels of its monsters and what the map panel shows.
struct MapInfo {
    std::string_view name;            // ditu_mingcheng when chosen; also the button's caption
    std::string_view button;          // the map's button on the main window
    int shown_level;                  // Lab_ditudengji
    int lo, hi;                       // levels of normal monsters
    int dungeon_level, boss_level;    // level of dungeon monsters and of the boss
    std::string_view unlock_message;  // shown when the locked button is pressed; empty for 尚武村
    std::string_view drop_list;       // the panel's informative drop list
};

/// The chain in order; map k >= 1 opens with `ditu_jiesuo[k]`.
extern const std::array<MapInfo, kMapCount> kMaps;

/// Index 0..13 of the map of that name, -1 for any other name.
int FindMap(std::string_view name);

/// Index 0..13 of the map of that name (made here from `FindMap`, as `Found` says why).
inline std::optional<int> MapIndex(std::string_view name) {
    return Found(FindMap(name));
}

/// The current map's row, or null when no map (or an unknown name) is chosen.
const MapInfo* CurrentMap(const Fight& fight);

/// Whether map k's button is shown: 尚武村 always, the others once unlocked.
bool MapButtonVisible(const World& world, int k);

/// Whether map k's button is marked as the chosen one (red; the others light grey).
bool MapButtonChosen(const Fight& fight, int k);

/// The drop-list label of the map panel: "物品掉落：", a line feed and the map's list; just the heading
/// when no map is chosen.
std::string DropListCaption(const GameState& s);

/// The click on map k's button: chooses the map, or shows its unlock message while it is locked.
/// Ignored while a dungeon or boss fight runs. The next wave comes from the new map.
void SelectMap(Game& game, int k);

/// The boss of map k is beaten: the next map of the chain opens (`ditu_jiesuo[k + 1]`) and its button
/// shows. The last map opens nothing.
void UnlockNextMap(GameState& s, int k);

/// After a load: the map buttons follow `ditu_jiesuo` (the window re-reads `MapButtonVisible`).
void ShowUnlockedMaps(GameState& s);

}  // namespace mochuan
