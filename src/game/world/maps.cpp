/*
 * Answers the map panel's questions from the kMaps rows, the chosen name in Fight and the
 * ditu_jiesuo flags in World. Changes happen in two places: SelectMap writes the chosen name and
 * UnlockNextMap sets the next map's flag. Both, like ShowUnlockedMaps, end by marking
 * dirty::kMaps.
 */
#include "world/maps.h"

#include "core/items.h"
#include "engine/game.h"
#include "world/fight_switch.h"

namespace mochuan {

int FindMap(std::string_view name) {
    for (size_t k = 0; k < kMaps.size(); ++k) {
        if (SameName(kMaps[k].name, name)) return static_cast<int>(k);
    }
    return -1;
}

const MapInfo* CurrentMap(const Fight& fight) {
    if (fight.ditu_mingcheng.empty()) return nullptr;
    const auto k = MapIndex(fight.ditu_mingcheng);
    return k ? &kMaps[static_cast<size_t>(*k)] : nullptr;
}

// Row k's flag is world.ditu_jiesuo[k]; an out-of-range k counts as locked.
bool MapOpen(const World& world, int k) {
    if (k < 0 || k >= kMapCount) return false;
    const auto m = static_cast<size_t>(k);
    return kMaps[m].open_from_start || world.ditu_jiesuo[m];
}

std::optional<int> NextMap(int k) {
    if (k < 0 || k >= kMapCount) return std::nullopt;
    return MapIndex(kMaps[static_cast<size_t>(k)].opens);
}

bool MapButtonChosen(const Fight& fight, int k) {
    return k >= 0 && k < kMapCount && !fight.ditu_mingcheng.empty() &&
           kMaps[static_cast<size_t>(k)].name == fight.ditu_mingcheng;
}

std::string DropListCaption(const GameState& s) {
    std::string caption = "物品掉落：";
    if (const MapInfo* m = CurrentMap(s.fight)) {
        caption += '\n';
        caption += m->drop_list;
    }
    return caption;
}

void SelectMap(Game& game, int k) {
    // Checked before anything else, so a click while SpecialFightRunning is true shows no unlock
    // message either.
    if (SpecialFightRunning(game)) return;
    if (k < 0 || k >= kMapCount) return;
    GameState& s = game.state;
    const MapInfo& map = kMaps[static_cast<size_t>(k)];
    if (!MapOpen(s.world, k)) {
        ShowMessage(s, std::string(map.unlock_message));
        return;
    }
    // Re-choosing the current map changes nothing and marks nothing.
    if (s.fight.ditu_mingcheng == map.name) return;
    s.fight.ditu_mingcheng = std::string(map.name);
    s.touch(dirty::kMaps);
}

void UnlockNextMap(GameState& s, int k) {
    const auto next = NextMap(k);
    if (!next) return;
    s.world.ditu_jiesuo[static_cast<size_t>(*next)] = true;
    s.touch(dirty::kMaps);
}

void ShowUnlockedMaps(GameState& s) {
    s.touch(dirty::kMaps);
}

}  // namespace mochuan
