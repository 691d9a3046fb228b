/*
 * Covers the Clock and the random sources a Game runs on. Tick repeats the stepping of
 * Game::advance: it fires each timer due by the target, recording the time, then sets the clock to
 * the target. The Clock tests pin the order of timers due together, how start keeps or resets a
 * phase, and what handlers that stop, start or retime another timer do within one advance; the
 * Random tests pin SeededRandom to std::mt19937_64 and check skip, take_keeping and the script's
 * end.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/clock.h"
#include "engine/game.h"
#include "engine/random.h"

namespace mochuan {
namespace {

// Drives a clock the way Game::advance does and records which timers fired when.
std::vector<std::pair<int64_t, TimerId>> Tick(Clock& clock, int64_t ms) {
    std::vector<std::pair<int64_t, TimerId>> fired;
    const int64_t target = clock.now() + ms;
    TimerId id{};
    while (clock.next_due(target, id)) {
        clock.fire(id);
        fired.emplace_back(clock.now(), id);
    }
    // The clock ends at the target even when no timer is due exactly then, so a later Tick starts
    // from there.
    clock.set_now(target);
    return fired;
}

// Timers at the default interval fire every 1000 ms; timers due together fire as Timer1,
// Tim_zhandou, Tim_guaji1, Tim_guaji2, not in the order they were started.
TEST(Clock, DueTimersFireInTimeThenInFixedOrder) {
    Clock clock;
    clock.set_interval(TimerId::Tim_guaji2, 3000);
    clock.set_interval(TimerId::Tim_guaji1, 2000);
    clock.start(TimerId::Tim_guaji2);
    clock.start(TimerId::Tim_zhandou);
    clock.start(TimerId::Timer1);
    clock.start(TimerId::Tim_guaji1);
    const auto fired = Tick(clock, 3000);
    const std::vector<std::pair<int64_t, TimerId>> expected = {
        {1000, TimerId::Timer1},      {1000, TimerId::Tim_zhandou}, {2000, TimerId::Timer1},
        {2000, TimerId::Tim_zhandou}, {2000, TimerId::Tim_guaji1},  {3000, TimerId::Timer1},
        {3000, TimerId::Tim_zhandou}, {3000, TimerId::Tim_guaji2}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock.now(), 3000);
}

// Starting again after 700 ms keeps the due time at 1000; stop then start makes it 700 + 1000 =
// 1700, so 999 ms fire nothing and the next 1 ms fires once.
TEST(Clock, StartingARunningTimerKeepsItsPhaseAndRestartingBeginsAfresh) {
    Clock clock;
    clock.start(TimerId::Tim_zhandou);
    Tick(clock, 700);
    clock.start(TimerId::Tim_zhandou);  // already running: still due at 1000
    EXPECT_EQ(clock.due(TimerId::Tim_zhandou), 1000);
    clock.stop(TimerId::Tim_zhandou);
    clock.start(TimerId::Tim_zhandou);  // stopped and started: a whole interval from now
    EXPECT_EQ(clock.due(TimerId::Tim_zhandou), 1700);
    EXPECT_TRUE(Tick(clock, 999).empty());
    EXPECT_EQ(Tick(clock, 1).size(), 1u);
}

// What the handlers of the game below did, in order.
std::vector<std::pair<int64_t, TimerId>> g_fired;

template <TimerId Id>
void Record(Game& game) {
    g_fired.emplace_back(game.clock.now(), Id);
}

TEST(Clock, HandlersThatStopOrMoveATimerDueAtTheSameMomentKeepItFromFiring) {
    // Timer1 stops Tim_zhandou, due at the same moment after it, at 2000 and starts it again at 3000;
    // Tim_guaji1 moves Tim_guaji2 from 3000 to 3500 by a new interval.
    TimerTable timers{};
    timers[static_cast<size_t>(TimerId::Timer1)].work = [](Game& g) {
        Record<TimerId::Timer1>(g);
        if (g.clock.now() == 2000) g.clock.stop(TimerId::Tim_zhandou);
        if (g.clock.now() == 3000) g.clock.start(TimerId::Tim_zhandou);
    };
    timers[static_cast<size_t>(TimerId::Tim_zhandou)].work = Record<TimerId::Tim_zhandou>;
    timers[static_cast<size_t>(TimerId::Tim_guaji1)] = {[](Game& g) {
                                                            Record<TimerId::Tim_guaji1>(g);
                                                            if (g.clock.now() == 2000)
                                                                g.clock.set_interval(TimerId::Tim_guaji2,
                                                                                     1500);
                                                        },
                                                        2000};
    // Tim_guaji2, started at 0 with 3000, fires at 3500 after the interval of 1500 set at 2000, so
    // set_interval on a running timer counts from now; its next time, 5000, lies past the advance.
    timers[static_cast<size_t>(TimerId::Tim_guaji2)] = {Record<TimerId::Tim_guaji2>, 3000};
    Game game(std::make_unique<SeededRandom>(1), timers);
    // Timer1 is not started here yet fires from 1000, so it is already running once the Game is
    // built.
    for (TimerId id : {TimerId::Tim_zhandou, TimerId::Tim_guaji1, TimerId::Tim_guaji2}) game.clock.start(id);
    // g_fired is global, so it is cleared just before the advance whose handlers it records.
    g_fired.clear();
    game.advance(4000);
    const std::vector<std::pair<int64_t, TimerId>> expected = {
        {1000, TimerId::Timer1},     {1000, TimerId::Tim_zhandou}, {2000, TimerId::Timer1},
        {2000, TimerId::Tim_guaji1}, {3000, TimerId::Timer1},      {3500, TimerId::Tim_guaji2},
        {4000, TimerId::Timer1},     {4000, TimerId::Tim_zhandou}, {4000, TimerId::Tim_guaji1}};
    EXPECT_EQ(g_fired, expected);
    EXPECT_EQ(game.clock.now(), 4000);
}

TEST(Random, SeededIsTheMersenneTwistersSequence) {
    // Across several blocks of the generator, and for seeds that fill the state with high bits.
    for (const uint64_t seed : {0ULL, 42ULL, 20261212ULL, ~0ULL}) {
        SeededRandom ours(seed);
        std::mt19937_64 reference(seed);
        for (int i = 0; i < 1000; ++i) {
            const double x = ours.next();
            // The top 53 bits of each 64-bit output, scaled by 2^-53, give a double in [0, 1).
            ASSERT_EQ(x, static_cast<double>(reference() >> 11) * 0x1.0p-53)
                << "seed " << seed << " draw " << i;
            ASSERT_GE(x, 0.0);
            ASSERT_LT(x, 1.0);
        }
        EXPECT_EQ(ours.draws(), 1000u);
    }
}

TEST(Random, SkippingPassesOverTheSameDrawsAsTaking) {
    SeededRandom a(7), b(7);
    FastRandom c(7), d(7);
    // Skips of 1001 and four next() calls make the 1005 draws counted before take_keeping.
    for (const uint64_t n : {0ULL, 1ULL, 300ULL, 700ULL}) {
        a.skip(n);
        c.skip(n);
        for (uint64_t k = 0; k < n; ++k) {
            b.next();
            d.next();
        }
        EXPECT_EQ(a.next(), b.next());
        EXPECT_EQ(c.next(), d.next());
    }
    // Keeping draws 1 and 4 of the next six, from the fast source and from the default way.
    double fast[2], seeded[2];
    const uint8_t places[] = {1, 4};
    // take_keeping takes six draws, counts all six and keeps those at places 1 and 4, in order.
    c.take_keeping(6, places, fast);
    a.take_keeping(6, places, seeded);
    std::vector<double> fast_ref, seeded_ref;
    for (int k = 0; k < 6; ++k) {
        fast_ref.push_back(d.next());
        seeded_ref.push_back(b.next());
    }
    EXPECT_EQ(fast[0], fast_ref[1]);
    EXPECT_EQ(fast[1], fast_ref[4]);
    EXPECT_EQ(seeded[0], seeded_ref[1]);
    EXPECT_EQ(seeded[1], seeded_ref[4]);
    EXPECT_EQ(a.next(), b.next());
    EXPECT_EQ(c.next(), d.next());
    EXPECT_EQ(a.draws(), b.draws());
    EXPECT_EQ(c.draws(), d.draws());
    EXPECT_EQ(c.draws(), 1005u + 6 + 1);
}

TEST(Random, ScriptedRunsOutAndTakesMore) {
    ScriptedRandom s({0.25, 0.5});
    EXPECT_EQ(s.next(), 0.25);
    s.push({0.75});
    EXPECT_EQ(s.remaining(), 2u);
    EXPECT_EQ(s.next(), 0.5);
    EXPECT_EQ(s.next(), 0.75);
    EXPECT_EQ(s.draws(), 3u);
    // An exhausted script throws on next() and on skip() alike, and a later push lets it go on.
    EXPECT_THROW(s.next(), std::out_of_range);
    EXPECT_THROW(s.skip(1), std::out_of_range);
    s.push({0.125});
    EXPECT_EQ(s.next(), 0.125);
}

}  // namespace
}  // namespace mochuan
