// The win chance of a boss challenge or a dungeon run, from fights played on copies: a character far above or
// far below the fight gives a sure answer whatever the draws, and the game estimated is left as it was.
#include <gtest/gtest.h>

#include "core/stats.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "flow/win_chance.h"
#include "helpers/equipment.h"
#include "idle/entry_actions.h"

namespace mochuan {
namespace {

std::unique_ptr<Game> WinChanceGame() {
    GameSettings settings;
    settings.write_files = false;
    auto game = MakeGame(std::make_unique<SeededRandom>(7), settings);
    SetUpNewCharacter(game->state, game->rng(), 1);
    StartUp(*game);
    return game;
}

// A character no monster of the first map can hurt nor outlast: a weapon and a robe no piece could roll. A
// level-up on the way keeps it so, since the stats come back from the worn pieces.
void MakeMighty(GameState& s) {
    ItemRecord weapon = testing_states::Equipment("武器", "神兵", "神话", 1);
    weapon.pugong = weapon.mingzhong = weapon.baoji = 1e6f;
    ItemRecord robe = testing_states::Equipment("衣服", "神衣", "神话", 1);
    robe.shengming = 1e7f;
    robe.pufang = robe.waifang = robe.neifang = robe.shanbi = robe.kangbao = robe.jianshang = 1e6f;
    s.inventory.zhuangbei[0] = weapon;
    s.inventory.zhuangbei[5] = robe;
    RecomputeStats(s);
    s.character.shengming_now = s.character.shengming_max;
}

TEST(WinChance, AMightyCharacterWinsEveryFightAndANewOneNoBossFight) {
    struct Case {
        Challenge kind;
        bool mighty;
        int won;  // of 3 boss fights, or of 3 × 20 dungeon waves
    };
    // The new character has 100 HP; the first boss strikes for about 200.
    for (const Case& c : {Case{Challenge::Boss, true, 3}, Case{Challenge::Boss, false, 0},
                          Case{Challenge::Dungeon, true, 60}}) {
        auto game = WinChanceGame();
        if (c.mighty) MakeMighty(game->state);
        const WinChance w = EstimateWinChance(*game, c.kind, 0, 3, 11);
        EXPECT_EQ(w.fights, 3);
        EXPECT_EQ(w.won, c.won) << static_cast<int>(c.kind) << " mighty " << c.mighty;
        EXPECT_DOUBLE_EQ(w.chance, c.mighty ? 1.0 : 0.0);
    }
}

TEST(WinChance, TheGameEstimatedIsLeftAsItWasEvenWithoutTicketsOrAReadyButton) {
    auto game = WinChanceGame();
    GameState& s = game->state;
    MakeMighty(s);
    s.inventory.beibao[9] = ItemRecord{};  // no boss ticket
    s.inventory.beibao_count[9] = 0;
    s.fight.boss_ready = false;
    const GameState before = s;
    const int64_t now = game->clock.now();
    const WinChance w = EstimateWinChance(*game, Challenge::Boss, 0, 2, 3);
    EXPECT_DOUBLE_EQ(w.chance, 1.0);  // each copy was given the ticket and the ready button
    EXPECT_EQ(game->clock.now(), now);
    EXPECT_FALSE(game->clock.enabled(TimerId::Tim_zhandou_Boss));
    EXPECT_EQ(s.inventory.beibao, before.inventory.beibao);
    EXPECT_EQ(s.session.tally.boss_victories, before.session.tally.boss_victories);
    EXPECT_FALSE(s.fight.boss_ready);
    EXPECT_TRUE(s.fight.ditu_mingcheng.empty());
}

TEST(WinChance, ALockedMapOrNoFightsGiveNothing) {
    auto game = WinChanceGame();
    MakeMighty(game->state);
    EXPECT_EQ(EstimateWinChance(*game, Challenge::Boss, 3, 4, 1).fights, 0);  // 恒山派 is not open
    EXPECT_EQ(EstimateWinChance(*game, Challenge::Boss, 0, 0, 1).fights, 0);
    game->state.world.ditu_jiesuo[3] = true;
    EXPECT_EQ(EstimateWinChance(*game, Challenge::Boss, 3, 1, 1).fights, 1);
}

}  // namespace
}  // namespace mochuan
