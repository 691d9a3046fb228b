// A scratch data folder and a game pointed at it, for the persistence tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "flow/timers.h"
#include "persist/atomic_file.h"
#include "persist/gbk.h"
#include "persist/rc4.h"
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

inline std::vector<uint8_t> FileContents(const std::filesystem::path& p) {
    const FileBytes f = ReadWholeFile(p);
    EXPECT_TRUE(f.ok) << f.error;
    return f.bytes;
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Enciphers a plain UTF-8 save text the way the game does, so that a test can damage the text first.
inline std::vector<uint8_t> Encipher(const std::string& utf8, std::string_view key = "qorvatlenk") {
    GbkBytes gbk = EncodeGbk(utf8);
    EXPECT_TRUE(gbk.ok) << gbk.error;
    Rc4Apply(gbk.bytes, key);
    return gbk.bytes;
}

// The records of a save text, split at line ends outside quotes.
inline std::vector<std::string> Records(const std::string& text) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text.compare(i, 2, "\r\n") == 0) {
            out.push_back({});
            ++i;
            continue;
        }
        out.back() += text[i];
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

inline std::string Join(const std::vector<std::string>& records, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < records.size(); ++i) out += records[i] + "\r\n";
    return out;
}

inline bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace mochuan::testing
