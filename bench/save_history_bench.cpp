// What the save history costs the game's minute, with a full game (all 120 backpack slots filled) and a
// history already holding its bands: the minute without a due copy (the folder listed), the minute with one
// (save.sv read, checked, copied atomically with fsync, the bands thinned), and the save itself beside them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/stats.h"
#include "engine/game.h"
#include "flow/lifecycle.h"
#include "flow/timers.h"
#include "persist/save_file.h"
#include "persist/save_history.h"
#include "world/equipment_generator.h"

namespace mochuan {
namespace {

constexpr const char* kKinds[] = {"武器", "项链", "手镯", "戒指", "头盔", "衣服", "护腿", "鞋子"};
constexpr int64_t kTenMinutes = 600;

struct HistoryBench {
    HistoryBench() {
        dir =
            std::filesystem::temp_directory_path() / ("mochuan-history-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        GameSettings settings;
        settings.data_dir = dir;
        settings.wall_clock = [this] { return now; };
        game = MakeGame(std::make_unique<SeededRandom>(1), settings);
        GameState& s = game->state;
        SeededRandom rng(2026);
        SetUpNewCharacter(s, rng, 4);
        s.inventory.beibao_last = 119;
        s.fight.guaiwu[0].dengji = 95;
        for (size_t i = 0; i < s.inventory.beibao.size(); ++i) {
            s.inventory.beibao[i] = GenerateEquipment(s.fight, rng, kKinds[i % std::size(kKinds)], 7, 3);
            s.inventory.beibao_count[i] = 1;
        }
        RecomputeStats(s);
        SaveGame(*game);
        // The copies a week of play leaves, one made every 10 minutes and thinned as the game thins them.
        std::vector<int64_t> kept;
        for (int64_t t = 0; t < 7 * 24 * 3600; t += kTenMinutes) {
            now += kTenMinutes;
            kept.push_back(now);
            for (const int64_t old : HistoryCopiesToDrop(kept, now)) std::erase(kept, old);
        }
        std::filesystem::create_directories(HistoryDir(*game));
        for (const int64_t t : kept)
            std::filesystem::copy_file(SaveFilePath(*game), HistoryDir(*game) / HistoryName(t));
        now += 60;
    }
    ~HistoryBench() { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    int64_t now = 1'800'000'000;
    std::unique_ptr<Game> game;
};

void BM_SaveGame(benchmark::State& st) {
    HistoryBench b;
    for (auto _ : st) SaveGame(*b.game);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

// Nine minutes in ten: no copy is due.
void BM_KeepHistoryNothingDue(benchmark::State& st) {
    HistoryBench b;
    for (auto _ : st) KeepHistory(*b.game);
    st.counters["copies"] = static_cast<double>(ListHistoryNames(*b.game).size());
}
BENCHMARK(BM_KeepHistoryNothingDue)->Unit(benchmark::kMicrosecond);

// The tenth minute: a copy, and the bands thinned.
void BM_KeepHistoryCopyDue(benchmark::State& st) {
    HistoryBench b;
    for (auto _ : st) {
        b.now += kTenMinutes;
        KeepHistory(*b.game);
    }
    st.counters["copies"] = static_cast<double>(ListHistoryNames(*b.game).size());
    st.counters["bytes_a_copy"] = static_cast<double>(std::filesystem::file_size(SaveFilePath(*b.game)));
}
BENCHMARK(BM_KeepHistoryCopyDue)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mochuan
