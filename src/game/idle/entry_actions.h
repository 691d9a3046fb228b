// Entering a dungeon run and challenging the boss: the actions of the two entry buttons, their tickets and
// the cooldown countdowns shown on the buttons.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/items.h"

namespace mochuan {

class Game;

inline constexpr ItemId kDungeonTicket = ItemId::FubenTiaozhanjuan;
inline constexpr ItemId kBossTicket = ItemId::BossTiaozhanjuan;

/// The click on "进入副本". Refuses, in this order: no map chosen, a boss fight running, no ticket in the
/// backpack, the cooldown running, a dungeon run already going on. Otherwise spends one ticket, starts the
/// 10-minute cooldown, leaves normal fighting, heals fully and starts the dungeon's battle timer, whose
/// first tick builds wave 1. Returns true when a run starts.
bool EnterDungeon(Game& game);

/// The click on "挑战BOSS": the twin of `EnterDungeon` with the boss ticket, a 15-minute cooldown and
/// the boss's battle timer. Returns true when a challenge starts.
bool ChallengeBoss(Game& game);

/// `Tim_fuben`: counts the dungeon cooldown down by one second; at 00:00:00 the countdown stops and the
/// button reads "进入副本" again.
void DungeonCountdownTick(Game& game);

/// `Tim_Boss`: the same for the boss cooldown and "挑战BOSS".
void BossCountdownTick(Game& game);

/// The caption of `Cmd_jinrufuben`: "进入副本" when ready, else the time left as hh:mm:ss.
std::string DungeonButtonCaption(const GameState& s);

/// The caption of `Cmd_tiaozhanBoss`: "挑战BOSS" when ready, else the time left as hh:mm:ss.
std::string BossButtonCaption(const GameState& s);

/// After a load: each cooldown part is brought into 0..59 (a damaged or edited save must not count down
/// for ever); the dungeon countdown `Tim_fuben` runs again when the dungeon clock's parts sum above 1 (one
/// second in all does not restart it), the boss countdown `Tim_Boss` when the boss clock's sum above 0; a
/// running countdown shows on its button, which is then not ready.
void RestartCooldownCountdowns(Game& game);

}  // namespace mochuan
