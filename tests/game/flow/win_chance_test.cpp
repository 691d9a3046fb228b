// The win chance of a boss challenge or a dungeon run, from fights played on copies: a character far above or
// far below the fight gives a sure answer whatever the draws, and the game estimated is left as it was.
#include <gtest/gtest.h>

#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "flow/win_chance.h"
#include "helpers/equipment.h"
#include "idle/entry_actions.h"
#include "world/maps.h"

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
        if (c.mighty) testing_states::WearMightyPieces(game->state);
        const WinChance w = EstimateWinChance(*game, c.kind, 0, 3, 11);
        EXPECT_EQ(w.fights, 3);
        EXPECT_EQ(w.won, c.won) << static_cast<int>(c.kind) << " mighty " << c.mighty;
        EXPECT_DOUBLE_EQ(w.chance, c.mighty ? 1.0 : 0.0);
    }
}

TEST(WinChance, TheGameEstimatedIsLeftAsItWasEvenWithoutTicketsOrAReadyButton) {
    auto game = WinChanceGame();
    GameState& s = game->state;
    testing_states::WearMightyPieces(s);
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
    testing_states::WearMightyPieces(game->state);
    EXPECT_EQ(EstimateWinChance(*game, Challenge::Boss, 3, 4, 1).fights, 0);  // 恒山派 is not open
    EXPECT_EQ(EstimateWinChance(*game, Challenge::Boss, 0, 0, 1).fights, 0);
    game->state.world.ditu_jiesuo[3] = true;
    EXPECT_EQ(EstimateWinChance(*game, Challenge::Boss, 3, 1, 1).fights, 1);
}

// The estimate the automatic challenges ask: the same character on the same map is estimated once, a change
// of what the fight depends on is estimated anew, and the game's own draws are never touched.
TEST(WinChance, TheGamesOwnEstimateIsKeptUntilTheCharacterOrTheMapChanges) {
    auto game = WinChanceGame();
    GameState& s = game->state;
    WinChanceMemo memo;
    EXPECT_FALSE(memo.Ask(*game, Challenge::Boss)) << "no map, no estimate";
    SelectMap(*game, 0);
    const uint64_t draws = game->rng().draws();

    EXPECT_EQ(memo.Ask(*game, Challenge::Boss), 0.0);
    game->advance(60'000);  // time passes, the character stays the same
    EXPECT_EQ(memo.Ask(*game, Challenge::Boss), 0.0);
    EXPECT_EQ(memo.estimates(), 1);

    testing_states::WearMightyPieces(s);
    EXPECT_EQ(memo.Ask(*game, Challenge::Boss), 1.0);
    EXPECT_EQ(memo.Ask(*game, Challenge::Dungeon), 1.0);
    EXPECT_EQ(memo.estimates(), 3);
    EXPECT_EQ(game->rng().draws(), draws);
    EXPECT_EQ(CurrentWinChance(*game, Challenge::Boss).fights, kBossEstimateFights);
    // The game's own hook, which `MakeGame` installed, answers the same.
    ASSERT_TRUE(game->win_chance);
    EXPECT_EQ(game->win_chance(*game, Challenge::Boss), 1.0);
}

}  // namespace
}  // namespace mochuan
