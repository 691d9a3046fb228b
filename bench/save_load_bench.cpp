// Save and load of a full game: all 120 backpack slots open and filled, a stocked warehouse, worn equipment,
// every working slot filled, all twelve plots opened with a product waiting, and a full progress log.
// In memory (text, code page 936, cipher) and through the disk (atomic write with fsync; read and rebuild).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/item_catalogue.h"
#include "core/stats.h"
#include "engine/game.h"
#include "flow/lifecycle.h"
#include "flow/side_record.h"
#include "flow/timers.h"
#include "persist/save_file.h"
#include "persist/save_text.h"
#include "progress/progress_log.h"
#include "world/equipment_generator.h"

namespace mochuan {
namespace {

constexpr const char* kStackNames[] = {"小麦",       "低级生命药剂", "中级幸运石",
                                       "高级强化石", "BOSS挑战卷",   "生姜"};
constexpr const char* kEquipKinds[] = {"武器", "项链", "手镯", "戒指", "头盔", "衣服", "护腿", "鞋子"};

// What a save keeps beside save.sv: the working slots, the plots and the progress samples, all full.
void FillSideState(GameState& s, Random& rng) {
    for (size_t k = 0; k < s.workbench.zhiyao.size(); ++k) {
        s.workbench.zhiyao[k] = BuildItemRecord(kStackNames[k]);
        s.workbench.zhiyao_count[k] = 99999;
        s.workbench.zhizhuang[k] = BuildItemRecord(kStackNames[k + 3]);
        s.workbench.zhizhuang_count[k] = 12345;
    }
    s.workbench.chengyao = BuildItemRecord("低级生命药剂");
    s.workbench.chengyao_count = 500;
    s.workbench.chengzhuang = GenerateEquipment(s.fight, rng, "武器", 7, 7);
    s.workbench.qianghua_zhuangbei = GenerateEquipment(s.fight, rng, "衣服", 7, 7);
    s.workbench.ronglian_wupin = GenerateEquipment(s.fight, rng, "鞋子", 7, 7);
    s.workbench.xingyunshi = BuildItemRecord("中级幸运石");
    s.workbench.xingyunshi_count = 321;
    for (auto& producer : s.plots) {
        for (Plot& plot : producer) plot = Plot{.opened = true, .zhuangtai = -1};
    }
    ProgressLog& log = s.progress;
    log.minute = kMinuteSamples + 60 * kHourSamples;
    for (int64_t m = 0; m <= kHourSamples; ++m)
        log.hours.push_back(
            {m * 60, 50.000101f, static_cast<double>(m) * 12345.5, static_cast<double>(m) * 1e6});
    for (int64_t m = 0; m <= kMinuteSamples; ++m) {
        const int64_t at = 60 * kHourSamples + m;
        log.minutes.push_back(
            {at, 90.000101f, static_cast<double>(at) * 321.25, static_cast<double>(at) * 1e4});
    }
}

void FillGame(GameState& s) {
    SeededRandom rng(2026);
    SetUpNewCharacter(s, rng, 4);
    s.inventory.beibao_last = 119;
    s.fight.guaiwu[0].dengji = 95;
    for (size_t i = 0; i < s.inventory.beibao.size(); ++i) {
        if (i % 3 == 0) {
            s.inventory.beibao[i] = BuildItemRecord(kStackNames[(i / 3) % std::size(kStackNames)]);
            s.inventory.beibao_count[i] = static_cast<float>(i) * 37.0f + 1.0000101f;
        } else {
            s.inventory.beibao[i] =
                GenerateEquipment(s.fight, rng, kEquipKinds[i % std::size(kEquipKinds)], 7, 3);
            s.inventory.beibao[i].mingzi = "装备" + std::to_string(i);
            s.inventory.beibao_count[i] = 1;
        }
    }
    for (size_t i = 0; i < s.inventory.cangku.size(); ++i) {
        s.inventory.cangku[i] =
            GenerateEquipment(s.fight, rng, kEquipKinds[i % std::size(kEquipKinds)], 5, 1);
        s.inventory.cangku_count[i] = 1;
    }
    for (size_t k = 0; k < kSavedEquipSlots; ++k)
        s.inventory.zhuangbei[k] = GenerateEquipment(s.fight, rng, kEquipKinds[k], 7, 7);
    for (size_t k = 0; k < s.filler.size(); ++k) s.filler[k] = static_cast<float>(rng.next() * 1e7);
    FillSideState(s, rng);
    RecomputeStats(s);
}

// Every slot, plot and sample full: the largest save the game can write.
std::unique_ptr<Game> FullGame(const std::filesystem::path& dir, bool full = true) {
    GameSettings settings;
    settings.data_dir = dir;
    auto game = MakeGame(std::make_unique<SeededRandom>(1), settings);
    if (full) {
        FillGame(game->state);
    } else {
        SeededRandom rng(2026);
        SetUpNewCharacter(game->state, rng, 4);
        RecomputeStats(game->state);
    }
    return game;
}

struct CpuSplit {
    double user_us = 0, sys_us = 0;
};

CpuSplit CpuNow() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto us = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec);
    };
    return {us(u.ru_utime), us(u.ru_stime)};
}

std::filesystem::path BenchDir() {
    return std::filesystem::temp_directory_path() / ("mochuan-save-bench-" + std::to_string(::getpid()));
}

void BM_EncodeSaveFile(benchmark::State& st) {
    auto game = FullGame(BenchDir());
    std::vector<uint8_t> bytes;
    for (auto _ : st) {
        EncodeSaveFile(game->state, game->settings.cipher_key, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    st.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodeSaveFile)->Unit(benchmark::kMicrosecond);

void BM_DecodeSaveFile(benchmark::State& st) {
    auto game = FullGame(BenchDir());
    std::vector<uint8_t> bytes;
    EncodeSaveFile(game->state, game->settings.cipher_key, bytes);
    auto loaded = std::make_unique<GameState>();
    for (auto _ : st) {
        const PersistResult r = DecodeSaveFile(bytes, game->settings.cipher_key, *loaded);
        if (!r.ok) st.SkipWithError(r.error.c_str());
    }
}
BENCHMARK(BM_DecodeSaveFile)->Unit(benchmark::kMicrosecond);

void BM_WriteSaveText(benchmark::State& st) {
    auto game = FullGame(BenchDir());
    std::string text;
    for (auto _ : st) {
        WriteSaveText(game->state, text);
        benchmark::DoNotOptimize(text.data());
    }
    st.counters["lines"] = 246 + 5 * 120;
}
BENCHMARK(BM_WriteSaveText)->Unit(benchmark::kMicrosecond);

void BM_ReadSaveText(benchmark::State& st) {
    auto game = FullGame(BenchDir());
    std::string text;
    WriteSaveText(game->state, text);
    auto loaded = std::make_unique<GameState>();
    for (auto _ : st) ReadSaveText(text, *loaded);
}
BENCHMARK(BM_ReadSaveText)->Unit(benchmark::kMicrosecond);

// The side record's text: the working slots, the plots, the offline settings and the progress samples.
void BM_SideRecordText(benchmark::State& st) {
    auto game = FullGame(BenchDir());
    std::string text;
    for (auto _ : st) {
        text = SideRecordText(SideRecordOf(*game, 1, 0));
        benchmark::DoNotOptimize(text.data());
    }
    st.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SideRecordText)->Unit(benchmark::kMicrosecond);

// The whole SaveGame: encode, write each file to a temporary file, fsync, rename, fsync the folder. The CPU
// column is the save's cost to the game; the wall time adds the disk's waits for the fsyncs. A new
// character's save beside the largest one.
void BM_SaveGame(benchmark::State& st, bool full) {
    const auto dir = BenchDir();
    auto game = FullGame(dir, full);
    const CpuSplit start = CpuNow();
    for (auto _ : st) {
        const PersistResult r = SaveGame(*game);
        if (!r.ok) st.SkipWithError(r.error.c_str());
    }
    const CpuSplit end = CpuNow();
    // The game's own work and the kernel's (writes, renames, fsyncs), a save each.
    const auto n = static_cast<double>(st.iterations());
    st.counters["user_us"] = (end.user_us - start.user_us) / n;
    st.counters["sys_us"] = (end.sys_us - start.sys_us) / n;
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_SaveGame, full, true)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveGame, new_character, false)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole LoadGame: read, decipher, decode, parse into a copy, commit, rebuild.
void BM_LoadGame(benchmark::State& st) {
    const auto dir = BenchDir();
    auto game = FullGame(dir);
    SaveGame(*game);
    for (auto _ : st) {
        const PersistResult r = LoadGame(*game);
        if (!r.ok) st.SkipWithError(r.error.c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace mochuan
