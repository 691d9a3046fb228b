#include "win_chance_captions.h"

#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

#include "engine/game.h"
#include "flow/game_clone.h"
#include "idle/challenge_guard.h"
#include "map_page.h"
#include "world/maps.h"

namespace mochuan {
namespace {

// The areas whose change may change an estimate: level and statistics, worn pieces, skills, the idle
// potions and the boxes that drink them, the map.
constexpr dirty::Areas kEstimateAreas = dirty::kStats | dirty::kEquipment | dirty::kSkills |
                                        dirty::kIdlePotions | dirty::kIdleSettings | dirty::kMaps;

}  // namespace

WinChanceCaptions::WinChanceCaptions(Game& game, QLabel* dungeon, QLabel* boss, QObject* parent)
    : QObject(parent), game_(game), dungeon_(dungeon), boss_(boss) {
    connect(&watcher_, &QFutureWatcher<Estimate>::finished, this, &WinChanceCaptions::finished);
}

// A running estimate plays on its own copy and is simply not waited for.
WinChanceCaptions::~WinChanceCaptions() = default;

std::optional<WinChanceCaptions::Keys> WinChanceCaptions::keysNow() const {
    const GameState& s = game_.state;
    if (!MapIndex(s.fight.ditu_mingcheng)) return std::nullopt;
    return Keys{WinChanceKey(s, Challenge::Dungeon), WinChanceKey(s, Challenge::Boss)};
}

void WinChanceCaptions::follow(dirty::Areas areas) {
    if ((areas & kEstimateAreas) == 0) return;
    const std::optional<Keys> keys = keysNow();
    if (shown_ && keys == shown_) return;
    if (shown_) {
        MapPage::ShowChance(dungeon_, std::nullopt);
        MapPage::ShowChance(boss_, std::nullopt);
        shown_.reset();
    }
    // One estimate at a time: a change while one runs is taken up when it ends.
    if (keys && !watcher_.isRunning()) start(*keys);
}

void WinChanceCaptions::start(const Keys& keys) {
    // The copy shares nothing with the window's thread, not even the clock a test may have set.
    std::shared_ptr<Game> copy = CloneGame(game_, std::make_unique<SeededRandom>(keys.boss));
    watcher_.setFuture(QtConcurrent::run([copy, keys] {
        return Estimate{keys, CurrentWinChance(*copy, Challenge::Dungeon),
                        CurrentWinChance(*copy, Challenge::Boss)};
    }));
}

void WinChanceCaptions::finished() {
    const Estimate e = watcher_.result();
    const std::optional<Keys> keys = keysNow();
    if (!keys) return;
    if (*keys != e.keys) {
        start(*keys);  // the character changed while it was worked out: that answer is of no one now
        return;
    }
    MapPage::ShowChance(dungeon_, ChancePercent(e.dungeon.chance));
    MapPage::ShowChance(boss_, ChancePercent(e.boss.chance));
    shown_ = keys;
}

}  // namespace mochuan
