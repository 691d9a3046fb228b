// Notices that a player away from the window needs: drops lost to a full backpack, and a dungeon or boss
// cooldown that ended while nothing enters by itself. Each is told once and queued for the window, which
// shows it as a desktop notification where there is a service. An ended cooldown is told in the battle log
// too, in the system's colour; a lost drop already has its own system line there at every loss.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace mochuan {

/// The queue keeps the newest notices only: a game without a window (the simulator) never takes them.
inline constexpr size_t kMaxPendingNotices = 8;

inline constexpr const char* kBackpackFullNotice = "背包已满，掉落正在丢失，请清理背包！";
inline constexpr const char* kDungeonReadyNotice = "副本冷却结束，可以再次进入副本！";
inline constexpr const char* kBossReadyNotice = "Boss冷却结束，可以再次挑战BOSS！";

/// A drop was lost to a full backpack (its log line is written by the loss): the first loss since the
/// backpack last had room (a slot emptied or bought) is queued for the desktop.
void NoticeDropLost(GameState& s);

/// A cooldown has just ended: told when its box (自动Boss for the boss, 自动副本 for the dungeon) is off,
/// since then nothing enters by itself.
void NoticeCooldownEnded(GameState& s, bool boss);

/// The notices not yet shown on the desktop, oldest first; the queue is emptied.
std::vector<std::string> TakePendingNotices(GameState& s);

}  // namespace mochuan
