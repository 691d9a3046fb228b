#include "notices/notices.h"

#include <utility>

namespace mochuan {
namespace {

void Queue(GameState& s, const char* text) {
    if (s.pending_notices.size() >= kMaxPendingNotices) s.pending_notices.erase(s.pending_notices.begin());
    s.pending_notices.emplace_back(text);
}

}  // namespace

void NoticeDropLost(GameState& s) {
    if (s.beibao_full_noticed) return;
    s.beibao_full_noticed = true;
    Queue(s, kBackpackFullNotice);
}

void NoticeCooldownEnded(GameState& s, bool boss) {
    if (boss ? s.guaji_shezhi.boss : s.guaji_shezhi.fuben) return;
    const char* text = boss ? kBossReadyNotice : kDungeonReadyNotice;
    LogSystemNotice(s.battle_log, text);
    s.touch(dirty::kLog);
    Queue(s, text);
}

std::vector<std::string> TakePendingNotices(GameState& s) {
    return std::exchange(s.pending_notices, {});
}

}  // namespace mochuan
