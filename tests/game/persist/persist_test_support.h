// A scratch data folder and a game pointed at it, for the persistence tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/game.h"
#include "flow/timers.h"
#include "persist/save_text.h"

namespace mochuan::testing {

/// A fresh folder under the system's temporary folder, removed again at the end of the test.
class ScratchDir {
  public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info != nullptr ? info->name() : "x";
        for (char& c : name) c = c == '/' ? '_' : c;
        path_ = std::filesystem::temp_directory_path() / ("mochuan-persist-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(counter++) + "-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// A game whose save folder is `<dir>/save`.
inline std::unique_ptr<Game> GameIn(const std::filesystem::path& dir, uint64_t seed = 1) {
    GameSettings settings;
    settings.data_dir = dir;
    settings.filler_seed = seed;
    return MakeGame(std::make_unique<SeededRandom>(seed), settings);
}

/// The save text of a state: equal texts mean equal saved fields (a Single's text reads back to its bits).
inline std::string SavedText(const GameState& s) {
    std::string text;
    EXPECT_TRUE(WriteSaveText(s, text).ok);
    return text;
}

}  // namespace mochuan::testing
