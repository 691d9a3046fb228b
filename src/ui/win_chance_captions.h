// The estimated win chance under "进入副本" and "挑战BOSS": fights played on a copy of the game on a worker
// thread, started again only when what the estimate depends on changed, so that a window left idling all
// day spends next to nothing on it and its own thread never waits.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <cstdint>
#include <optional>

#include "flow/win_chance.h"

class QLabel;

namespace mochuan {

class Game;

class WinChanceCaptions : public QObject {
    Q_OBJECT
  public:
    /// Shows the chances of `game` in `dungeon` and `boss` (labels of the page 地图).
    WinChanceCaptions(Game& game, QLabel* dungeon, QLabel* boss, QObject* parent = nullptr);
    ~WinChanceCaptions() override;

    /// After a repaint of `areas`: when the character, its potions or the map changed, the captions read
    /// "胜率 —" until a new estimate comes.
    void follow(dirty::Areas areas);
    /// Whether an estimate is being worked out.
    [[nodiscard]] bool busy() const { return watcher_.isRunning(); }

  private:
    /// What the two estimates depend on (`WinChanceKey`).
    struct Keys {
        uint64_t dungeon = 0;
        uint64_t boss = 0;
        bool operator==(const Keys&) const = default;
    };
    struct Estimate {
        Keys keys;
        WinChance dungeon;
        WinChance boss;
    };

    /// The keys of the game now; nothing without a map.
    [[nodiscard]] std::optional<Keys> keysNow() const;
    /// Starts the estimate of the game as it is now on a copy.
    void start(const Keys& keys);
    /// A finished estimate: shown when it is still the character's, else dropped for a new one.
    void finished();

    Game& game_;
    QLabel* dungeon_;
    QLabel* boss_;
    std::optional<Keys> shown_;  // the keys of the chances on show
    QFutureWatcher<Estimate> watcher_;
};

}  // namespace mochuan
