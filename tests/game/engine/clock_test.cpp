#include <gtest/gtest.h>

#include <vector>

#include "engine/clock.h"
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
    clock.set_now(target);
    return fired;
}

TEST(Clock, DueTimersFireInTimeThenInFixedOrder) {
    Clock clock;
    clock.start(TimerId::Tim_guaji2);  // 3000 ms
    clock.start(TimerId::Tim_zhandou);
    clock.start(TimerId::Timer1);
    clock.start(TimerId::Tim_guaji1);  // 2000 ms
    const auto fired = Tick(clock, 3000);
    const std::vector<std::pair<int64_t, TimerId>> expected = {
        {1000, TimerId::Timer1},      {1000, TimerId::Tim_zhandou}, {2000, TimerId::Timer1},
        {2000, TimerId::Tim_zhandou}, {2000, TimerId::Tim_guaji1},  {3000, TimerId::Timer1},
        {3000, TimerId::Tim_zhandou}, {3000, TimerId::Tim_guaji2}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock.now(), 3000);
}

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

TEST(Random, SeededIsRepeatableAndScriptedRunsOut) {
    SeededRandom a(42), b(42);
    FastRandom c(42), d(42);
    for (int i = 0; i < 100; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        const double y = c.next();
        EXPECT_EQ(y, d.next());
        EXPECT_GE(y, 0.0);
        EXPECT_LT(y, 1.0);
    }
    EXPECT_EQ(c.draws(), 100u);
    ScriptedRandom s({0.25});
    EXPECT_EQ(s.next(), 0.25);
    EXPECT_THROW(s.next(), std::out_of_range);
}

}  // namespace
}  // namespace mochuan
