/*
 * Queues the notices that the window later takes, keeping at most the newest eight. A lost drop is
 * queued only while beibao_full_noticed is unset, and queuing it sets that flag. An ended cooldown
 * is logged, marks the log dirty and is queued, unless its auto box is on. TakePendingNotices
 * hands over the whole queue and leaves it empty.
 */
#include "notices/notices.h"

#include <utility>

namespace mochuan {
namespace {

void Queue(GameState& s, const char* text) {
    // A full queue drops its oldest notice first, so a ninth notice leaves the newest eight.
    if (s.session.pending_notices.size() >= kMaxPendingNotices)
        s.session.pending_notices.erase(s.session.pending_notices.begin());
    s.session.pending_notices.emplace_back(text);
}

}  // namespace

void NoticeDropLost(GameState& s) {
    if (s.session.beibao_full_noticed) return;
    s.session.beibao_full_noticed = true;
    Queue(s, kBackpackFullNotice);
}

void NoticeCooldownEnded(GameState& s, bool boss) {
    if (boss ? s.screen.guaji_shezhi.boss : s.screen.guaji_shezhi.fuben) return;
    const char* text = boss ? kBossReadyNotice : kDungeonReadyNotice;
    LogSystemNotice(s.screen.battle_log, text);
    s.touch(dirty::kLog);
    Queue(s, text);
}

std::vector<std::string> TakePendingNotices(GameState& s) {
    return std::exchange(s.session.pending_notices, {});
}

}  // namespace mochuan
