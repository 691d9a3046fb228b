// What a start with offline play costs: twelve hours of idling with waves of three, replayed from the save
// and its settings file, load included. It must stay well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "controls/control_table.h"
#include "engine/game.h"
#include "flow/lifecycle.h"
#include "flow/offline_play.h"
#include "flow/timers.h"

namespace mochuan {
namespace {

constexpr int64_t kClosedAt = 1'800'000'000;
constexpr int64_t kTwelveHours = 12 * 3600;

std::unique_ptr<Game> GameIn(const std::filesystem::path& dir, int64_t now) {
    GameSettings settings;
    settings.data_dir = dir;
    settings.wall_clock = [now] { return now; };
    return MakeGame(std::make_unique<SeededRandom>(20261212), settings);
}

void BM_OfflineTwelveHours(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mochuan_offline_bench";
    std::filesystem::remove_all(dir);
    {
        // A 普功 character grown for half a day one a wave, then left idling on 尚武村 three a wave (which it
        // wins), with offline play on.
        auto game = GameIn(dir, kClosedAt);
        NewGame(*game, 1);
        game->settings.write_files = false;
        std::optional<std::string> refused = ClickControl(*game, "Cmd_shangwucun");
        if (!refused) refused = ClickControl(*game, "Cmd_kaishiguaji");
        game->advance(kTwelveHours * 1000);
        if (!refused) refused = ClickControl(*game, "Cmd_kaishiguaji");
        if (!refused) refused = ClickControl(*game, "Opt_shuaguai", 2);
        if (!refused) refused = ClickControl(*game, "Cmd_kaishiguaji");
        game->settings.write_files = true;
        // 离线挂机 sits in the window 挂机设置: a box of a hidden window does nothing.
        if (!refused) refused = ClickControl(*game, "Cmd_guajishezhi");
        if (!refused) refused = ClickControl(*game, "Chk_lixian");
        if (!refused) refused = SendControl(*game, "Frm_guajishezhi", ControlEvent::Close);
        if (refused) state.SkipWithError(refused->c_str());
        CloseGame(*game);
    }
    int64_t victories = 0;
    for (auto _ : state) {
        auto game = GameIn(dir, kClosedAt + kTwelveHours);
        if (!ContinueGame(*game)) state.SkipWithError("the save did not load");
        const OfflineOutcome outcome = PlayOfflineProgress(*game);
        if (outcome.seconds != kTwelveHours) state.SkipWithError("offline play did not play twelve hours");
        victories = static_cast<int64_t>(game->state.session.tally.victories);
    }
    state.counters["victories"] = static_cast<double>(victories);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OfflineTwelveHours)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mochuan
