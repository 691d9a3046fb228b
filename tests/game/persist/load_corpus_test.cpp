#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "flow/side_record.h"
#include "helpers/test_paths.h"
#include "load_entry.h"
#include "persist/atomic_file.h"

namespace mochuan {
namespace {

// The fuzzer's seed corpus (and any input it once crashed on, kept there) through the fuzzer's own entry.
TEST(LoadCorpus, EveryInputKeepsTheLoadersPromises) {
    size_t inputs = 0;
    size_t loaded_plain = 0, loaded_file = 0, taken_records = 0;
    for (const auto& entry : std::filesystem::directory_iterator(MOCHUAN_FUZZ_CORPUS)) {
        const FileBytes f = ReadWholeFile(entry.path());
        ASSERT_TRUE(f.ok) << f.error;
        const auto broken = fuzz::RunLoadCase(f.bytes.data(), f.bytes.size());
        EXPECT_FALSE(broken.has_value()) << entry.path().filename() << ": " << broken.value_or("");
        ++inputs;
        if (f.bytes.size() > 1 && f.bytes[0] >= 0x80) {
            const std::string_view text(reinterpret_cast<const char*>(f.bytes.data()) + 1,
                                        f.bytes.size() - 1);
            std::string why;
            taken_records += (f.bytes[0] & 0x7f) % 5 == 0 && ParseSideRecord(text, why) ? 1 : 0;
        } else if (f.bytes.size() > 1) {
            GameState s;
            const std::span<const uint8_t> body(f.bytes.data() + 1, f.bytes.size() - 1);
            const bool ok = (f.bytes[0] & 1) != 0 ? DecodePlainSaveText(body, s).ok
                                                  : DecodeSaveFile(body, "qorvatlenk", s).ok;
            ((f.bytes[0] & 1) != 0 ? loaded_plain : loaded_file) += ok ? 1 : 0;
        }
    }
    EXPECT_GE(inputs, 5u);
    // The seeds reach past the cipher and the text checks into a whole load, both ways in.
    EXPECT_GE(loaded_plain, 1u);
    EXPECT_GE(loaded_file, 1u);
    // And past the side record's checks into a record taken whole.
    EXPECT_GE(taken_records, 1u);
}

}  // namespace
}  // namespace mochuan
