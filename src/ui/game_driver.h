// Turns real time into game time: one Qt timer that wakes when the next game timer is due (once a second
// while fighting), advances the game by the real time that passed, and reports it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>

namespace mochuan {

class Game;

class GameDriver : public QObject {
    Q_OBJECT
  public:
    /// The most game time one wake-up plays: after the machine slept, the game goes on where it stopped
    /// instead of racing through the missed hours, as the toolkit's own timers would.
    static constexpr int64_t kMaxCatchUpMs = 5000;
    /// Timers of at least kSlowTimerMs that fall due within kCoalesceMs of the next one wait for the last
    /// of them, so that they are played in one wake-up.
    static constexpr int32_t kSlowTimerMs = 1000;
    static constexpr int64_t kCoalesceMs = 500;

    explicit GameDriver(Game& game, QObject* parent = nullptr);

    /// Starts following real time from now.
    void start();
    void stop();
    [[nodiscard]] bool running() const { return running_; }
    /// Plays the real time that passed, then waits for the next due game timer. Call after a command that
    /// may have started or stopped a timer.
    void reschedule();
    /// Milliseconds until the next wake-up: when the next enabled game timer is due, or the last of the slow
    /// ones due with it; -1 when none runs.
    [[nodiscard]] int64_t msUntilNextDue() const;

  signals:
    /// Game time moved on; the state may have changed.
    void advanced();

  private:
    void catchUp();

    Game& game_;
    QTimer timer_;
    QElapsedTimer real_;
    int64_t last_real_ms_ = 0;
    bool running_ = false;
};

}  // namespace mochuan
