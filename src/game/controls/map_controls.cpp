// The rows and the view of the page 地图: one button a map, the map panel, and the dungeon and boss entry
// buttons with their cooldowns; the idle button's caption, which the entries set too.
#include "controls/row_builder.h"
#include "controls/view_out.h"
#include "engine/game.h"
#include "idle/entry_actions.h"
#include "idle/idle_loop.h"
#include "world/maps.h"

namespace mochuan {
namespace {

constexpr uint32_t kChosenMap = 0xFF0000;  // the chosen map's button is red
constexpr uint32_t kOtherMap = 0xC0C0C0;   // the others light grey

}  // namespace

void AddMapRows(std::vector<ControlRow>& t) {
    for (size_t k = 0; k < kMaps.size(); ++k) {
        t.push_back(Row(kMaps[k].button, kMaps[k].name)
                        .Arg(static_cast<int>(k))
                        .On(E::Click, [](Game& g, int map, const ControlInput&) { SelectMap(g, map); }));
    }
    t.push_back(Row("Cmd_jinrufuben", "进入副本: a dungeon run for a 副本挑战卷 (10 minutes' cooldown)")
                    .On(E::Click, [](Game& g, int, const ControlInput&) { EnterDungeon(g); }));
    t.push_back(Row("Cmd_tiaozhanBoss", "挑战BOSS: the map's boss for a BOSS挑战卷 (15 minutes' cooldown)")
                    .On(E::Click, [](Game& g, int, const ControlInput&) { ChallengeBoss(g); }));
}

void MapView(const GameState& s, ViewOut& out) {
    out.Caption("Cmd_kaishiguaji", std::string(IdleButtonCaption(s.fight)));
    out.Caption("Lab_ditumingcheng", s.fight.ditu_mingcheng, 0);
    out.Caption("Lab_ditumingcheng", s.fight.ditu_mingcheng, 1);
    const MapInfo* map = CurrentMap(s.fight);
    out.Caption("Lab_ditudengji", map != nullptr ? std::to_string(map->shown_level) : std::string());
    out.Caption("Label1(33)", DropListCaption(s));
    for (size_t k = 0; k < kMaps.size(); ++k) {
        ControlValue& b = out.Add(kMaps[k].button);
        b.caption = std::string(kMaps[k].name);
        b.visible = MapButtonVisible(s.world, static_cast<int>(k));
        b.colour = MapButtonChosen(s.fight, static_cast<int>(k)) ? kChosenMap : kOtherMap;
    }
    out.Caption("Cmd_jinrufuben", DungeonButtonCaption(s));
    out.Caption("Cmd_tiaozhanBoss", BossButtonCaption(s));
}

}  // namespace mochuan
