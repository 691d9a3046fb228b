// The dungeon and boss entry buttons: their refusals in order, the ticket, the fight they start, and the
// cooldown countdowns on the buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/item_catalogue.h"
#include "game/combat/fight_fixture.h"
#include "idle/challenge_guard.h"
#include "idle/entry_actions.h"
#include "idle/idle_loop.h"
#include "inventory/backpack.h"
#include "world/maps.h"

namespace mochuan::testing {
namespace {

// The twins side by side: each test runs for the dungeon and for the boss.
struct EntryTwin {
    const char* name;
    bool (*enter)(Game&);
    void (*count_down)(Game&);
    std::string (*caption)(const GameState&);
    TimerId battle, other_battle, countdown;
    ItemId ticket;
    const char* idle_caption;
    const char* full_cooldown;
    const char *other_running, *no_ticket, *cooling, *running;
    bool Fight::*ready;
    Countdown Cooldowns::*wait;
};

const EntryTwin kEntryTwins[] = {
    {"dungeon", EnterDungeon, DungeonCountdownTick, DungeonButtonCaption, TimerId::Tim_zhandou_fuben,
     TimerId::Tim_zhandou_Boss, TimerId::Tim_fuben, kDungeonTicket, "进入副本", "00:10:00", "正在挑战Boss！",
     "缺少“副本挑战卷”！", "时间未到！", "正在进行副本战斗！", &Fight::fuben_ready, &Cooldowns::fuben},
    {"boss", ChallengeBoss, BossCountdownTick, BossButtonCaption, TimerId::Tim_zhandou_Boss,
     TimerId::Tim_zhandou_fuben, TimerId::Tim_Boss, kBossTicket, "挑战BOSS", "00:15:00", "正在进行副本战斗！",
     "缺少“BOSS挑战卷”！", "冷却时间未到！", "正在挑战Boss！", &Fight::boss_ready, &Cooldowns::boss},
};

class EntryTest : public FightTest {
  protected:
    EntryTest() {
        game.settings.write_files = false;  // the countdowns run for minutes: no autosave beside the tests
        Fresh();
    }
    // A new character on 尚武村, out of every fight, both buttons ready.
    void Fresh() {
        s = GameState{};
        for (TimerId t : {TimerId::Tim_zhandou, TimerId::Tim_zhandou_fuben, TimerId::Tim_zhandou_Boss,
                          TimerId::Tim_fuben, TimerId::Tim_Boss})
            game.clock.stop(t);
        NewCharacter(1);
        SelectMap(game, 0);
    }
    // Takes every ticket of this kind out of the backpack.
    void DropTickets(ItemId ticket) {
        while (auto slot = FindItem(s.inventory, ticket)) ClearBackpackSlot(s, *slot);
    }
};

TEST_F(EntryTest, RefusalsComeInTheirOrderAndChangeNothing) {
    // Each case holds every condition from its own on: only the first one may speak.
    struct Case {
        const char* what;
        bool no_map, other, no_ticket, cooling, own;
        const char* EntryTwin::*message;  // null: "请先选择一个地图！"
    };
    const Case cases[] = {
        {"no map before everything", true, true, true, true, true, nullptr},
        {"the other fight before the ticket", false, true, true, true, true, &EntryTwin::other_running},
        {"the ticket before the cooldown", false, false, true, true, true, &EntryTwin::no_ticket},
        {"the cooldown before the running fight", false, false, false, true, true, &EntryTwin::cooling},
        {"its own fight, once the cooldown has lapsed", false, false, false, false, true,
         &EntryTwin::running},
    };
    for (const EntryTwin& twin : kEntryTwins) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(twin.name) + ": " + c.what);
            Fresh();
            if (c.no_map) s.fight.ditu_mingcheng.clear();
            if (c.other) game.clock.start(twin.other_battle);
            if (c.no_ticket) DropTickets(twin.ticket);
            if (c.cooling) s.fight.*twin.ready = false;
            if (c.own) game.clock.start(twin.battle);
            s.fight.fuben_boshu = 12;
            s.character.shengming_now = 40;
            const auto counts = s.inventory.beibao_count;
            EXPECT_FALSE(twin.enter(game));
            EXPECT_TRUE(s.screen.dialog.visible);
            EXPECT_EQ(s.screen.dialog.text, c.message ? twin.*c.message : "请先选择一个地图！");
            EXPECT_EQ(s.inventory.beibao_count, counts);
            EXPECT_EQ(s.fight.fuben_boshu, 12);
            EXPECT_EQ(s.character.shengming_now, 40);
            EXPECT_EQ((s.cooldowns.*twin.wait).fen, 0);
            EXPECT_FALSE(s.fight.guaji_zhong);
            EXPECT_FALSE(game.clock.enabled(twin.countdown));
        }
    }
}

TEST_F(EntryTest, EntrySpendsATicketStartsTheCooldownAndTheFight) {
    for (const EntryTwin& twin : kEntryTwins) {
        SCOPED_TRACE(twin.name);
        Fresh();
        DropTickets(twin.ticket);
        s.inventory.beibao[5] = BuildItemRecord(twin.ticket);
        s.inventory.beibao_count[5] = 3;
        s.inventory.beibao[9] = BuildItemRecord(twin.ticket);
        s.inventory.beibao_count[9] = 1;
        ToggleIdle(game);
        PutMonster(1, 30);
        s.character.shengming_now = 1;
        s.fight.log_ticks = 7;

        ASSERT_TRUE(twin.enter(game));
        EXPECT_FALSE(s.screen.dialog.visible);
        EXPECT_EQ(s.inventory.beibao_count[5], 2);  // the first slot holding the ticket pays
        EXPECT_TRUE(s.fight.guaji_zhong) << "the idle button stops this fight";
        EXPECT_EQ(IdleButtonCaption(s.fight), "停止挂机");
        EXPECT_EQ(twin.caption(s), twin.full_cooldown);
        EXPECT_TRUE(game.clock.enabled(twin.countdown));
        EXPECT_TRUE(game.clock.enabled(twin.battle));
        EXPECT_FALSE(game.clock.enabled(TimerId::Tim_zhandou));
        for (const MonsterRecord& m : s.fight.guaiwu) EXPECT_EQ(m, MonsterRecord{});
        EXPECT_TRUE(s.screen.guaiwu_display[1].caption.empty());
        EXPECT_EQ(s.fight.log_ticks, 100);
        EXPECT_EQ(s.character.shengming_now, s.character.shengming_max);

        // A single ticket's slot is emptied.
        s.inventory.beibao_count[5] = 1;
        s.fight.*twin.ready = true;
        game.clock.stop(twin.battle);
        ASSERT_TRUE(twin.enter(game));
        EXPECT_TRUE(s.inventory.beibao[5].empty());
        EXPECT_EQ(s.inventory.beibao_count[5], kClearedBackpackCount);
        EXPECT_EQ(FindItem(s.inventory, twin.ticket), 9);
    }
}

TEST_F(EntryTest, CountdownShowsOnTheButtonUntilItIsReadyAgain) {
    for (const EntryTwin& twin : kEntryTwins) {
        SCOPED_TRACE(twin.name);
        Fresh();
        ASSERT_TRUE(twin.enter(game));
        ToggleIdle(game);  // the countdown runs on whatever the game does: here, nothing
        EXPECT_EQ(twin.caption(s), twin.full_cooldown);
        game.advance(1000);
        EXPECT_EQ(twin.caption(s), twin.battle == TimerId::Tim_zhandou_Boss ? "00:14:59" : "00:09:59");
        game.advance(((s.cooldowns.*twin.wait).fen * 60 + 59) * 1000);  // to 00:00:00 ...
        EXPECT_EQ(twin.caption(s), "00:00:00");
        EXPECT_TRUE(game.clock.enabled(twin.countdown));
        game.advance(1000);  // ... and one tick more to stop
        EXPECT_EQ(twin.caption(s), twin.idle_caption);
        EXPECT_TRUE(s.fight.*twin.ready);
        EXPECT_FALSE(game.clock.enabled(twin.countdown));
    }
}

TEST_F(EntryTest, AnHourOnTheClockCountsDownToFiftyNineMinutes) {
    s.cooldowns.boss.shi = 1;
    s.fight.boss_ready = false;
    BossCountdownTick(game);
    EXPECT_EQ(BossButtonCaption(s), "00:59:59");
    s.cooldowns.fuben.fen = 3;
    s.fight.fuben_ready = false;
    DungeonCountdownTick(game);
    EXPECT_EQ(DungeonButtonCaption(s), "00:02:59");
}

// A damaged or edited save may hold clock parts below 0 or above 59; a negative part never reached 0:00:00.
TEST_F(EntryTest, OutOfRangeClockPartsAreClampedWhenLoadedOrUsed) {
    s.cooldowns.fuben.shi = -1;
    s.cooldowns.fuben.fen = 75;
    s.cooldowns.fuben.miao = -30;
    s.cooldowns.boss.shi = -2;
    s.cooldowns.boss.fen = -7;
    s.cooldowns.boss.miao = 0;
    RestartCooldownCountdowns(game);
    EXPECT_EQ(DungeonButtonCaption(s), "00:59:00");
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_fuben));
    EXPECT_EQ(BossButtonCaption(s), "挑战BOSS") << "a clock of nothing left restarts no countdown";
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_Boss));

    // A running countdown whose clock went out of range is clamped at its next tick.
    s.cooldowns.boss.shi = -1;
    s.cooldowns.boss.fen = 0;
    s.cooldowns.boss.miao = 90;
    s.fight.boss_ready = false;
    game.clock.start(TimerId::Tim_Boss);
    BossCountdownTick(game);
    EXPECT_EQ(BossButtonCaption(s), "00:00:58");
    for (int t = 0; t < 59 && game.clock.enabled(TimerId::Tim_Boss); ++t) BossCountdownTick(game);
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_Boss));
    EXPECT_EQ(BossButtonCaption(s), "挑战BOSS");
}

// Once a long dungeon run outlasts its cooldown, neither the button nor the automatic option may spend a
// ticket and the fee on it, heal and restart it mid-way.
TEST_F(EntryTest, ARunningDungeonIsNotEnteredAgainAfterItsCooldown) {
    ASSERT_TRUE(EnterDungeon(game));
    const float tickets = s.inventory.beibao_count[*FindItem(s.inventory, kDungeonTicket)];
    s.fight.fuben_boshu = 12;
    s.character.shengming_now = 30;
    for (int t = 0; t <= 600; ++t) DungeonCountdownTick(game);
    ASSERT_TRUE(s.fight.fuben_ready);

    SetIdleCheck(game, IdleCheck::Fuben, true);
    SetIdleCheck(game, IdleCheck::Boss, true);
    s.character.jinbi = 1e7f;
    IdlePotionAndChallengeTick(game);
    EXPECT_FALSE(s.screen.dialog.visible) << "the automatic option skips silently";
    EXPECT_EQ(s.character.jinbi, 1e7f);

    EXPECT_FALSE(EnterDungeon(game));
    EXPECT_EQ(s.screen.dialog.text, "正在进行副本战斗！");
    EXPECT_EQ(s.inventory.beibao_count[*FindItem(s.inventory, kDungeonTicket)], tickets);
    EXPECT_EQ(s.fight.fuben_boshu, 12);
    EXPECT_EQ(s.character.shengming_now, 30);
    EXPECT_EQ(DungeonButtonCaption(s), "进入副本");
}

TEST_F(EntryTest, AutomaticBossPaysItsFeeOnlyWhenItStartsAndBlocksTheDungeon) {
    auto arrange = [this](float gold) {
        Fresh();
        SetIdleCheck(game, IdleCheck::Boss, true);
        SetIdleCheck(game, IdleCheck::Fuben, true);
        s.character.dengji = 12;
        s.character.jinbi = gold;
    };
    arrange(119999);
    IdlePotionAndChallengeTick(game);
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_zhandou_Boss));
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_zhandou_fuben)) << "60000 pays the dungeon";
    EXPECT_EQ(s.character.jinbi, 59999);

    arrange(200000);
    IdlePotionAndChallengeTick(game);
    EXPECT_TRUE(game.clock.enabled(TimerId::Tim_zhandou_Boss));
    EXPECT_FALSE(game.clock.enabled(TimerId::Tim_zhandou_fuben)) << "the boss started first";
    EXPECT_EQ(s.character.jinbi, 80000);
    EXPECT_FALSE(s.screen.dialog.visible);
}

// The least win chance holds an automatic challenge back only while it is ticked and the estimate is below
// it. Unticked, the estimate is not even asked: the rule acts as it always did. No draw of the game's is
// taken either way, and a pass is told once in the battle log, not at every tick.
TEST_F(EntryTest, TheLeastWinChanceHoldsBackOnlyWhenTickedAndBelowIt) {
    struct Case {
        const char* name;
        bool ticked;
        std::optional<double> chance;
        bool starts;
    };
    const Case cases[] = {{"unticked", false, 0.12, true},
                          {"ticked, below", true, 0.12, false},
                          {"ticked, 59.6% shows as 60%", true, 0.596, true},
                          {"ticked, the estimate says nothing", true, std::nullopt, true}};
    for (const EntryTwin& twin : kEntryTwins) {
        const bool boss = twin.battle == TimerId::Tim_zhandou_Boss;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(twin.name) + ": " + c.name);
            Fresh();
            SetIdleCheck(game, boss ? IdleCheck::Boss : IdleCheck::Fuben, true);
            s.character.jinbi = 1e7f;
            if (c.ticked) ToggleWinChanceFloor(s);
            int asked = 0;
            game.win_chance = [&](const Game&, Challenge kind) {
                ++asked;
                EXPECT_EQ(kind, boss ? Challenge::Boss : Challenge::Dungeon);
                return c.chance;
            };
            const ScriptedRandom& rng = Script({0.5, 0.5});
            for (int tick = 0; tick < 3; ++tick) IdlePotionAndChallengeTick(game);

            EXPECT_EQ(game.clock.enabled(twin.battle), c.starts);
            EXPECT_EQ(s.character.jinbi == 1e7f, !c.starts) << "the fee is paid only by a fight that starts";
            EXPECT_EQ(asked, !c.ticked ? 0 : c.starts ? 1 : 3);
            EXPECT_EQ(rng.draws(), 0u);
            const std::string told = boss ? "【系统】:自动Boss：胜率 12%，低于 60%，暂不挑战"
                                          : "【系统】:自动副本：胜率 12%，低于 60%，暂不进入";
            const std::vector<std::string> lines = Lines();
            EXPECT_EQ(std::count(lines.begin(), lines.end(), told), c.starts ? 0 : 1);
        }
    }
}

TEST(WinChanceFloorBox, TakesWholePercentsOfOneToNinetyNineAndKeepsTheFloorOtherwise) {
    const std::pair<const char*, int> cases[] = {{"45", 45}, {"1", 1},    {"99", 99}, {"0", 60},
                                                 {"", 60},   {"100", 60}, {"-5", 60}, {"5x", 60}};
    for (const auto& [text, percent] : cases) {
        GameState s;
        TypeWinChanceFloor(s, text);
        EXPECT_EQ(s.shenglv_xiaxian.percent, percent) << text;
    }
}

}  // namespace
}  // namespace mochuan::testing
