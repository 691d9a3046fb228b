// The maps of the world and their unlock chain; the maps themselves are the rows of `map_rows.h`.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/found.h"
#include "core/game_state.h"
#include "world/map_rows.h"

namespace mochuan {

class Game;

/// The row of the map of that name, -1 for any other name.
int FindMap(std::string_view name);

/// The row of the map of that name (made here from `FindMap`, as `Found` says why).
inline std::optional<int> MapIndex(std::string_view name) {
    return Found(FindMap(name));
}

/// The current map's row, or null when no map (or an unknown name) is chosen.
const MapInfo* CurrentMap(const Fight& fight);

/// Whether map k is open: from the start, or once its flag is set.
bool MapOpen(const World& world, int k);

/// Whether map k's button is shown: while it is open.
inline bool MapButtonVisible(const World& world, int k) {
    return MapOpen(world, k);
}

/// The map the boss of map k opens, or none at the end of the chain.
std::optional<int> NextMap(int k);

/// Whether map k's button is marked as the chosen one (red; the others light grey).
bool MapButtonChosen(const Fight& fight, int k);

/// The drop-list label of the map panel: "物品掉落：", a line feed and the map's list; just the heading
/// when no map is chosen.
std::string DropListCaption(const GameState& s);

/// The click on map k's button: chooses the map, or shows its unlock message while it is locked.
/// Ignored while a dungeon or boss fight runs. The next wave comes from the new map.
void SelectMap(Game& game, int k);

/// The boss of map k is beaten: the map it opens gets its flag and its button shows. The end of the
/// chain opens nothing.
void UnlockNextMap(GameState& s, int k);

/// After a load: the map buttons follow `ditu_jiesuo` (the window re-reads `MapButtonVisible`).
void ShowUnlockedMaps(GameState& s);

}  // namespace mochuan
