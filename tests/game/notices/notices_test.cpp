// The notices for a player away from the window: each told once in the queue that the window takes for the
// desktop, and an ended cooldown in the log too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/victory.h"
#include "game/combat/fight_fixture.h"
#include "inventory/backpack.h"
#include "notices/notices.h"

namespace mochuan {
namespace {

using testing::FightTest;

int LogLinesSaying(const GameState& s, const std::string& text) {
    int n = 0;
    for (const std::string& line : s.screen.battle_log.lines()) n += line == "【系统】:" + text;
    return n;
}

class NoticesTest : public FightTest {
  protected:
    NoticesTest() { game.settings.write_files = false; }

    // Every unlocked backpack slot holds something.
    void FillBackpack() {
        for (int i = 0; i <= s.inventory.beibao_last; ++i) {
            if (s.inventory.beibao[static_cast<size_t>(i)].empty()) {
                s.inventory.beibao[static_cast<size_t>(i)].leixing = "杂物";
                s.inventory.beibao_count[static_cast<size_t>(i)] = 1;
            }
        }
    }
};

TEST_F(NoticesTest, AFullBackpackIsToldOnceUntilItHadRoomAgain) {
    NewCharacter();
    FillBackpack();
    LogBackpackFull(s);
    LogBackpackFull(s);
    game.advance(3000);  // the seconds go by with the backpack still full
    LogBackpackFull(s);
    // The log has the loss's own line each time; the desktop is told once.
    EXPECT_EQ(LogLinesSaying(s, "你的背包满了，请清理！ "), 3);
    EXPECT_EQ(TakePendingNotices(s), std::vector<std::string>{kBackpackFullNotice});
    EXPECT_TRUE(TakePendingNotices(s).empty());

    // A slot sold empty is room: the next loss is told again, and only once more.
    ClearBackpackSlot(s, 10);
    FillBackpack();
    LogBackpackFull(s);
    LogBackpackFull(s);
    EXPECT_EQ(TakePendingNotices(s), std::vector<std::string>{kBackpackFullNotice});
}

TEST_F(NoticesTest, AnEndedCooldownIsToldOnceWhenItsBoxIsOff) {
    struct Case {
        bool boss;
        bool box_on;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        NewCharacter();
        s.screen.battle_log.clear();
        (c.boss ? s.screen.guaji_shezhi.boss : s.screen.guaji_shezhi.fuben) = c.box_on;
        (c.boss ? s.cooldowns.boss.miao : s.cooldowns.fuben.miao) = 3;
        (c.boss ? s.fight.boss_ready : s.fight.fuben_ready) = false;
        game.clock.start(c.boss ? TimerId::Tim_Boss : TimerId::Tim_fuben);
        game.advance(10000);
        const char* notice = c.boss ? kBossReadyNotice : kDungeonReadyNotice;
        EXPECT_TRUE(c.boss ? s.fight.boss_ready : s.fight.fuben_ready);
        EXPECT_EQ(LogLinesSaying(s, notice), c.box_on ? 0 : 1) << c.boss << c.box_on;
        EXPECT_EQ(TakePendingNotices(s).size(), c.box_on ? 0u : 1u) << c.boss << c.box_on;
    }
}

TEST_F(NoticesTest, TheQueueKeepsTheNewestWhenNoWindowTakesThem) {
    NewCharacter();
    for (size_t k = 0; k < 3 * kMaxPendingNotices; ++k) NoticeCooldownEnded(s, k % 2 == 0);
    const std::vector<std::string> left = TakePendingNotices(s);
    ASSERT_EQ(left.size(), kMaxPendingNotices);
    EXPECT_EQ(left.back(), kDungeonReadyNotice);
}

}  // namespace
}  // namespace mochuan
