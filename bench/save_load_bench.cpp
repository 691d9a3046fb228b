// Save and load of a full game: all 120 backpack slots open and filled, a stocked warehouse, worn equipment.
// In memory (text, code page 936, cipher) and through the disk (atomic write with fsync; read and rebuild).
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
#include "persist/save_text.h"
#include "shops/item_catalogue.h"
#include "world/equipment_generator.h"

namespace mochuan {
namespace {

constexpr const char* kStackNames[] = {"小麦",       "低级生命药剂", "中级幸运石",
                                       "高级强化石", "BOSS挑战卷",   "生姜"};
constexpr const char* kEquipKinds[] = {"武器", "项链", "手镯", "戒指", "头盔", "衣服", "护腿", "鞋子"};

void FillGame(GameState& s) {
    SeededRandom rng(2026);
    SetUpNewCharacter(s, rng, 4);
    s.beibao_last = 119;
    s.guaiwu[0].dengji = 95;
    for (size_t i = 0; i < s.beibao.size(); ++i) {
        if (i % 3 == 0) {
            s.beibao[i] = BuildItemRecord(kStackNames[(i / 3) % std::size(kStackNames)]);
            s.beibao_count[i] = static_cast<float>(i) * 37.0f + 1.0000101f;
        } else {
            s.beibao[i] = GenerateEquipment(s, rng, kEquipKinds[i % std::size(kEquipKinds)], 7, 3);
            s.beibao[i].mingzi = "装备" + std::to_string(i);
            s.beibao_count[i] = 1;
        }
    }
    for (size_t i = 0; i < s.cangku.size(); ++i) {
        s.cangku[i] = GenerateEquipment(s, rng, kEquipKinds[i % std::size(kEquipKinds)], 5, 1);
        s.cangku_count[i] = 1;
    }
    for (size_t k = 0; k < kSavedEquipSlots; ++k)
        s.zhuangbei[k] = GenerateEquipment(s, rng, kEquipKinds[k], 7, 7);
    for (size_t k = 0; k < s.filler.size(); ++k) s.filler[k] = static_cast<float>(rng.next() * 1e7);
    RecomputeStats(s);
}

std::unique_ptr<Game> FullGame(const std::filesystem::path& dir) {
    GameSettings settings;
    settings.data_dir = dir;
    auto game = MakeGame(std::make_unique<SeededRandom>(1), settings);
    FillGame(game->state);
    return game;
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

// The whole SaveGame: encode, write a temporary file, fsync, rename, fsync the folder.
void BM_SaveGame(benchmark::State& st) {
    const auto dir = BenchDir();
    auto game = FullGame(dir);
    for (auto _ : st) {
        const PersistResult r = SaveGame(*game);
        if (!r.ok) st.SkipWithError(r.error.c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
