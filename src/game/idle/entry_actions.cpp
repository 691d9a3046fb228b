/*
 * Runs the dungeon and boss entry buttons through one set of routines. Each public function passes
 * a constant row, kDungeon or kBoss, naming the timers, ticket, captions, cooldown length and the
 * Fight and Cooldowns members to use. Enter checks its preconditions, then spends a ticket, sets
 * the cooldown clock, clears ready and starts the countdown and battle timers. Each countdown tick
 * lowers the clock and, at zero, stops its timer and sets ready again, which ButtonCaption reads.
 */
#include "idle/entry_actions.h"

#include "core/number_text.h"
#include "engine/game.h"
#include "idle/idle_loop.h"
#include "inventory/backpack.h"
#include "notices/notices.h"
#include "world/monster_waves.h"

namespace mochuan {
namespace {

// What tells the two entries apart; each step of the entry and of the countdown reads its mode's row.
struct EntryMode {
    TimerId battle;        // the mode's battle timer
    TimerId other_battle;  // the other special mode's battle timer
    TimerId countdown;
    ItemId ticket;
    std::string_view idle_caption;
    std::string_view cooling;
    std::string_view other_running;
    std::string_view running;
    int16_t minutes;
    // Read and written through this member pointer: Enter requires the flag and clears it,
    // CountDown sets it at 00:00:00, and ButtonCaption picks the caption by it.
    bool Fight::*ready;
    Countdown Cooldowns::*wait;
};

Countdown& WaitOf(GameState& s, const EntryMode& mode) {
    return s.cooldowns.*mode.wait;
}

// The dungeon row has a 10-minute cooldown and uses the boss battle timer as the other mode, so a
// running boss fight refuses entry.
constexpr EntryMode kDungeon = {TimerId::Tim_zhandou_fuben,
                                TimerId::Tim_zhandou_Boss,
                                TimerId::Tim_fuben,
                                kDungeonTicket,
                                "进入副本",
                                "时间未到！",
                                "正在挑战Boss！",
                                "正在进行副本战斗！",
                                10,
                                &Fight::fuben_ready,
                                &Cooldowns::fuben};

// The boss row mirrors the dungeon row with a 15-minute cooldown; a running dungeon battle refuses
// the challenge.
constexpr EntryMode kBoss = {
    TimerId::Tim_zhandou_Boss, TimerId::Tim_zhandou_fuben, TimerId::Tim_Boss, kBossTicket, "挑战BOSS",
    "冷却时间未到！",          "正在进行副本战斗！",       "正在挑战Boss！",  15,          &Fight::boss_ready,
    &Cooldowns::boss};

// A clock part outside 0..59 comes only from a damaged or edited save; a negative one would count down
// for ever.
void ClampClock(GameState& s, const EntryMode& mode) {
    Countdown& c = WaitOf(s, mode);
    for (int16_t* part : {&c.shi, &c.fen, &c.miao}) {
        int16_t& v = *part;
        if (v < 0) v = 0;
        if (v > 59) v = 59;
    }
}

// A sum of the parts, not of seconds: RestartCooldownCountdowns only asks whether it is above 0 or
// above 1; 00:02:30 sums to 32.
int ClockSum(const Cooldowns& cooldowns, const EntryMode& mode) {
    const Countdown& c = cooldowns.*mode.wait;
    return c.shi + c.fen + c.miao;
}

// Every refusal shows its message and returns before any state changes, so a refused click spends
// nothing.
bool Enter(Game& game, const EntryMode& mode) {
    GameState& s = game.state;
    if (s.fight.ditu_mingcheng.empty()) {
        ShowMessage(s, "请先选择一个地图！");
        return false;
    }
    if (game.clock.enabled(mode.other_battle)) {
        ShowMessage(s, std::string(mode.other_running));
        return false;
    }
    const std::optional<int> ticket = FindItem(s.inventory, mode.ticket);
    if (!ticket) {
        ShowMessage(s, "缺少“" + std::string(ItemName(mode.ticket)) + "”！");
        return false;
    }
    if (!(s.fight.*mode.ready)) {
        ShowMessage(s, std::string(mode.cooling));
        return false;
    }
    // A run longer than the cooldown: entering again would spend a ticket and restart it mid-way.
    if (game.clock.enabled(mode.battle)) {
        ShowMessage(s, std::string(mode.running));
        return false;
    }

    s.fight.guaji_zhong = true;  // the idle button now stops this mode
    UseOneUnit(s, *ticket);
    WaitOf(s, mode) = {0, mode.minutes, 0};
    s.fight.*mode.ready = false;
    game.clock.start(mode.countdown);
    game.clock.stop(TimerId::Tim_zhandou);
    for (int i = 0; i < kMonsterSlots; ++i) ClearMonsterSlot(s, i);
    s.fight.log_ticks = 100;  // the first tick clears the log
    s.character.shengming_now = s.character.shengming_max;
    game.clock.start(mode.battle);  // its first tick builds the first wave
    s.touch(dirty::kMaps | dirty::kStats | dirty::kMonsters);
    return true;
}

// Lowers the clock by one second with borrowing, e.g. 00:10:00 to 00:09:59 and 01:00:00 to
// 00:59:59; the zero check comes before the step, so ready is set on the tick after the clock
// first reads 00:00:00.
void CountDown(Game& game, const EntryMode& mode) {
    GameState& s = game.state;
    // Clamping first keeps h from going below 0: hours are borrowed from only when minutes and
    // seconds are 0 and the clock is not all zero, so h is then at least 1.
    ClampClock(s, mode);
    Countdown& c = WaitOf(s, mode);
    int16_t& h = c.shi;
    int16_t& m = c.fen;
    int16_t& sec = c.miao;
    s.touch(dirty::kMaps);
    if (h == 0 && m == 0 && sec == 0) {
        game.clock.stop(mode.countdown);
        s.fight.*mode.ready = true;
        // Comparing addresses tells the modes apart because only kDungeon and kBoss are ever
        // passed in.
        NoticeCooldownEnded(s, &mode == &kBoss);
        return;
    }
    if (sec == 0) {
        sec = 59;
        if (m != 0) {
            --m;
        } else {
            m = 59;
            --h;
        }
    } else {
        --sec;
    }
    s.fight.*mode.ready = false;
}

std::string ButtonCaption(const GameState& s, const EntryMode& mode) {
    if (s.fight.*mode.ready) return std::string(mode.idle_caption);
    const Countdown& c = s.cooldowns.*mode.wait;
    return ClockText(c.shi, c.fen, c.miao);
}

}  // namespace

bool EnterDungeon(Game& game) {
    return Enter(game, kDungeon);
}

bool ChallengeBoss(Game& game) {
    return Enter(game, kBoss);
}

void DungeonCountdownTick(Game& game) {
    CountDown(game, kDungeon);
}

void BossCountdownTick(Game& game) {
    CountDown(game, kBoss);
}

std::string DungeonButtonCaption(const GameState& s) {
    return ButtonCaption(s, kDungeon);
}

std::string BossButtonCaption(const GameState& s) {
    return ButtonCaption(s, kBoss);
}

// A ready flag is cleared only for a clock that restarts; otherwise it stays as loaded.
void RestartCooldownCountdowns(Game& game) {
    GameState& s = game.state;
    ClampClock(s, kDungeon);
    ClampClock(s, kBoss);
    if (ClockSum(s.cooldowns, kDungeon) > 1) {
        game.clock.start(TimerId::Tim_fuben);
        s.fight.fuben_ready = false;
    }
    if (ClockSum(s.cooldowns, kBoss) > 0) {
        game.clock.start(TimerId::Tim_Boss);
        s.fight.boss_ready = false;
    }
    s.touch(dirty::kMaps);
}

}  // namespace mochuan
