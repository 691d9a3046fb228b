// The facade that owns the whole game: its state, its clock with the named timers, and its source of chance.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "engine/clock.h"
#include "engine/random.h"

namespace mochuan {

/// Seconds since the epoch by the system clock.
int64_t SystemWallClock();

/// Settings of a running game that are not part of the game state.
struct GameSettings {
    /// The folder that holds `save/`; the program's folder by default.
    std::filesystem::path data_dir = ".";
    /// RC4 key of the save file. Every save file ever written uses this key; change it only with care.
    std::string cipher_key = "qorvatlenk";
    /// Whether autosave and backup touch the disk. The simulator turns this off for long runs and saves
    /// once at the end; the rules around it (counters, guards) run either way.
    bool write_files = true;
    /// Seed of the filler values' generator; the program passes a fresh one, the simulator its --seed.
    uint64_t filler_seed = 0x6d6f636875616eULL;
    /// Seconds since the epoch by the computer's clock: offline play measures the time the game was closed
    /// with it, and the save history names and thins its copies by it. Tests set their own.
    std::function<int64_t()> wall_clock = SystemWallClock;
};

class Game;

/// The two fights a ticket buys.
enum class Challenge : uint8_t { Boss, Dungeon };

/// How likely the character is to win `kind` on the current map now, 0..1; nothing when that cannot be said
/// (no map chosen).
using WinChanceHook = std::function<std::optional<double>(const Game&, Challenge)>;

/// The work of one timer's tick.
using TimerHandler = void (*)(Game&);

/// A timer's work and its interval in milliseconds; a timer without work only keeps time.
struct TimerRow {
    TimerHandler work = nullptr;
    int32_t interval = 1000;
};

/// Every timer's row, by `TimerId`. The game's table is filled in one place (`GameTimers`, flow/timers.h),
/// one row a timer.
using TimerTable = std::array<TimerRow, kTimerCount>;

/// One running game. Player commands are the free functions of the subsystems, each taking the game;
/// time enters only through `advance`.
class Game {
  public:
    /// A game whose timers run the handlers of `timers` (`GameTimers()` for the game's own).
    Game(std::unique_ptr<Random> rng, const TimerTable& timers, GameSettings settings = {});
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameState state;
    Clock clock;
    GameSettings settings;
    /// What the automatic challenges ask before a fight while the player keeps them from likely defeats.
    /// `MakeGame` installs the game's own, which plays fights on copies with draws of their own; empty, no
    /// fight is held back.
    WinChanceHook win_chance;

    /// The rules' source of chance.
    Random& rng() { return *rng_; }
    /// Replaces the source of chance (tests script the draws of one rule at a time).
    void set_rng(std::unique_ptr<Random> rng) { rng_ = std::move(rng); }
    /// The source of the filler values that the save file carries: kept apart so that the once-a-second
    /// refresh does not shift the draws of the fights.
    Random& filler_rng() { return *filler_rng_; }
    /// Replaces the filler values' source (tests script the 71 draws of a refresh).
    void set_filler_rng(std::unique_ptr<Random> rng) { filler_rng_ = std::move(rng); }

    /// Advances game time by `ms`, firing every due timer one at a time in the order of `TimerId`, then runs
    /// the settling work (`set_settle`), so that the state is whole whenever `advance` returns.
    void advance(int64_t ms);

    /// Work that timer ticks may leave to be done once before anyone looks at the state (the filler cells
    /// that only the last refresh decides, persist/one_second_tick.h); `MakeGame` sets the game's own.
    void set_settle(TimerHandler settle) { settle_ = settle; }

    /// Filler refreshes whose random cells are still to be drawn: between two looks at the state only the
    /// last refresh's draws are seen, and the ones before it are passed over at once.
    uint64_t filler_refreshes_due = 0;

    /// Runs the work of one timer tick now, as its firing would.
    void fire(TimerId id) {
        if (const TimerHandler handler = timers_[static_cast<size_t>(id)].work) handler(*this);
    }

    [[nodiscard]] std::filesystem::path save_dir() const { return settings.data_dir / "save"; }

  private:
    TimerTable timers_;
    TimerHandler settle_ = nullptr;
    std::unique_ptr<Random> rng_;
    std::unique_ptr<Random> filler_rng_;
};

}  // namespace mochuan
