/*
 * Checks the text layer of a save two ways: how a Single is written and read, and the layout of
 * the rows WriteSaveText produces. FormatSingle and ParseSingle are tested with fixed cases, then
 * with extremes, powers of ten and random bit patterns that must parse back to the same bits. The
 * WriteSaveText tests build a GameState, render it and look at the line count, the first rows, row
 * 2's map cells and the quote handling. The ReadSaveText tests read that text back and render it
 * again, and it must match byte for byte, so a read and a write have to agree on every cell.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helpers/persist_states.h"
#include "persist/save_text.h"
#include "persist_test_support.h"
#include "world/maps.h"

namespace mochuan {
namespace {

using testing::SavedText;

struct FormatCase {
    float value;
    const char* text;
};

TEST(FormatSingle, ShortestDigitsPlainOrWithUpperCaseExponent) {
    const FormatCase cases[] = {
        {0.0f, "0"},
        {1000000.0f, "1000000"},
        {100.0001f, "100.0001"},
        {1.000101f, "1.000101"},
        {0.000101f, "1.01E-04"},
        {0.00000102f, "1.02E-06"},
        {0.0000101f, "1.01E-05"},
        {0.001f, "0.001"},
        {0.5f, "0.5"},
        {-5.0f, "-5"},
        {100.001f, "100.001"},
        {1e20f, "1E+20"},
        {123456789.0f, "123456790"},
        {5.000101f, "5.000101"},
        {-0.000101f, "-1.01E-04"},
        {1.5e-45f, "1E-45"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FormatSingle(c.value), c.text) << c.value;
}

struct ParseCase {
    const char* text;
    float value;
};

// These cases show that the reader takes a lower-case e, a missing leading digit, blanks around
// the value and a leading plus. It must also give exactly the float the literal on the right
// compiles to.
TEST(ParseSingle, PlainAndExponentForms) {
    const ParseCase cases[] = {
        {"1000000", 1000000.0f},
        {"100.0001", 100.0001f},
        {"1.01E-04", 0.000101f},
        {"1.01e-04", 0.000101f},
        {"1E+06", 1000000.0f},
        {".5", 0.5f},
        {"-.25", -0.25f},
        {" 7 ", 7.0f},
        {"+3", 3.0f},
        {"1.02E-06", 0.00000102f},
        {"0", 0.0f},
        {"5.000101", 5.000101f},
    };
    for (const ParseCase& c : cases) {
        const auto v = ParseSingle(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
}

// Each text is read by std::from_chars as well, and the raw bits are compared. "-0" must keep its
// sign bit. "16777217" is 2^24+1, which no float holds, so both readings must round it the same
// way, to 16777216.
TEST(ParseSingle, WholeNumbersToTheBitsOfTheGeneralConversion) {
    // Whole numbers take a shorter way: the same floats, the sign of a negative zero and the rounding of
    // numbers too long for a float included.
    for (const char* text : {"0", "-0", "0012", "9999999", "-9999999", "16777217", "123456789", "-1", "42"}) {
        const std::string_view t(text);
        float general = 0;
        // The result of from_chars is ignored because every text in the list is a valid integer,
        // so `general` is always set.
        std::from_chars(t.data(), t.data() + t.size(), general);
        const auto v = ParseSingle(t);
        ASSERT_TRUE(v.has_value()) << text;
        EXPECT_EQ(std::bit_cast<uint32_t>(*v), std::bit_cast<uint32_t>(general)) << text;
    }
}

// The rejects are: empty or blank text, a decimal comma, two points, trailing letters, the file's
// Boolean token, a quoted number, a bare exponent marker, doubled signs, and "1e99", which is
// beyond the range of a float.
TEST(ParseSingle, RejectsWhatIsNotANumber) {
    for (const char* text :
         {"", " ", "abc", "1,5", "1.0.0", "12abc", "#TRUE#", "\"3\"", "1e", "--1", "+-1", "1e99"}) {
        EXPECT_FALSE(ParseSingle(text).has_value()) << text;
    }
}

// The fixed seed makes the 300000 random bit patterns the same on every run. They are checked
// together with the float extremes, a negative zero and both infinities.
TEST(FormatSingle, EverySingleReadsBackToItsBits) {
    std::mt19937 bits(20261212);
    std::vector<float> values = {std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 -0.0f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // These are powers of ten from 1e-45 to 1e38, which spans the float range from the denormals
    // to near max.
    for (int e = -45; e <= 38; ++e) values.push_back(std::pow(10.0f, static_cast<float>(e)));
    for (int n = 0; n < 300000; ++n) values.push_back(std::bit_cast<float>(static_cast<uint32_t>(bits())));
    for (const float v : values) {
        // Random patterns include NaNs. Their bits are not compared, and the last line only checks
        // that a NaN still reads back as a NaN.
        if (std::isnan(v)) continue;
        const std::string text = FormatSingle(v);
        const auto back = ParseSingle(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(v)) << text;
    }
    EXPECT_TRUE(std::isnan(*ParseSingle(FormatSingle(std::numeric_limits<float>::quiet_NaN()))));
}

// Counts matches that do not overlap: each search resumes just past the previous match.
size_t CountOf(const std::string& text, std::string_view what) {
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
    return n;
}

// The line count is 246 + 5 × (last + 1). For example, last 59 gives 246 + 300 = 546 and last 0
// gives 251. The LF count must equal the CRLF count, so no line ends with a lone LF.
TEST(WriteSaveText, LineCountFollowsTheLastOpenBackpackSlot) {
    // 246 lines besides the backpack, five lines a backpack slot.
    for (const auto& [last, lines] : {std::pair{59, 546}, {60, 551}, {0, 251}, {119, 846}}) {
        GameState s;
        s.inventory.beibao_last = static_cast<uint8_t>(last);
        const std::string text = SavedText(s);
        EXPECT_EQ(CountOf(text, "\r\n"), static_cast<size_t>(lines)) << last;
        EXPECT_EQ(CountOf(text, "\n"), static_cast<size_t>(lines)) << last;
        EXPECT_TRUE(text.ends_with("\r\n"));
    }
}

// The fillers are given 0.5, and filler[27] gets 5.000101, so that the cells drawn from filler can
// be recognised in the expected text. 5.000101 also needs seven significant digits to round trip.
TEST(WriteSaveText, FirstRowsOfANewCharacter) {
    GameState s;
    testing_states::NewCharacter(s, 5, 2);
    s.filler.fill(0.5f);
    s.filler[27] = 5.000101f;
    const std::string text = SavedText(s);
    EXPECT_TRUE(
        text.starts_with("2,5.000101,0.5,59,0.5,0.5\r\n"
                         "#FALSE#,#FALSE#,0.5,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0.5,#FALSE#,#FALSE#,#FALSE#,"
                         "#FALSE#,#FALSE#,#FALSE#,#FALSE#\r\n"))
        << text.substr(0, 200);
    // Row 26: the primaries, gold 1000000 in plain digits, the level and reputation with their fractions.
    EXPECT_NE(
        text.find("\r\n5.000101,0.5,5.000101,5.000101,0.5,5.000101,1000000,1.000101,0.5,1.01E-04,5.000101,"),
        std::string::npos);
}

// Row 2 keeps each map's unlock flag in the cell the format gave it, with the fillers in cells 2 and 7,
// whatever order the maps' rows take.
TEST(WriteSaveText, EachMapsUnlockFlagHasItsOwnCellOfRowTwo) {
    // Each pair maps a map name to the cell it must occupy in row 2. Cells 2 and 7 are the filler
    // cells and belong to no map.
    const std::pair<std::string_view, size_t> cells[] = {
        {"神龙教", 0},  {"恒山派", 1}, {"崆峒派", 3}, {"明教", 4},    {"逍遥派", 5},
        {"青城派", 6},  {"衡山派", 8}, {"一品堂", 9}, {"华山派", 10}, {"峨眉派", 11},
        {"武当派", 12}, {"丐帮", 13},  {"少林派", 14}};
    for (const auto& [map, cell] : cells) {
        SCOPED_TRACE(map);
        GameState s;
        testing_states::NewCharacter(s, 5, 2);
        s.filler.fill(0.5f);
        // Only this map's unlock flag is set, so exactly one cell of row 2 may read #TRUE#.
        s.world.ditu_jiesuo[static_cast<size_t>(*MapIndex(map))] = true;
        const std::string text = SavedText(s);
        const size_t begin = text.find("\r\n") + 2;
        std::string row2 = text.substr(begin, text.find("\r\n", begin) - begin);
        std::vector<std::string> got;
        // Splits row 2 on commas and keeps empty cells. The last cell runs to the end of the row,
        // because substr with npos takes the rest.
        for (size_t at = 0; at != std::string::npos;) {
            const size_t comma = row2.find(',', at);
            got.push_back(row2.substr(at, comma == std::string::npos ? comma : comma - at));
            at = comma == std::string::npos ? comma : comma + 1;
        }
        ASSERT_EQ(got.size(), 15u);
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k], k == cell ? "#TRUE#" : k == 2 || k == 7 ? "0.5" : "#FALSE#") << "cell " << k;
        }
    }
}

// beibao_last 120 lies past the last slot, whose index is 119 in the line-count test. A failed
// write must leave `text` empty. The second call shows that an out-of-range gongfa alone is enough
// to refuse.
TEST(WriteSaveText, RefusesAStateOutOfRange) {
    GameState s;
    std::string text;
    s.inventory.beibao_last = 120;
    EXPECT_FALSE(WriteSaveText(s, text).ok);
    EXPECT_TRUE(text.empty());
    s.inventory.beibao_last = 59;
    s.character.gongfa = 5;
    EXPECT_FALSE(WriteSaveText(s, text).ok);
}

// A straight double quote is stored as the full-width ＂, so the text that is read back differs
// from the original. The write does not round trip such names.
TEST(WriteSaveText, ADoubleQuoteInATextBecomesAFullWidthOne) {
    GameState s;
    s.inventory.beibao_last = 0;
    s.inventory.beibao[0].mingzi = "他说\"好\"";
    const std::string text = SavedText(s);
    GameState back;
    ASSERT_TRUE(ReadSaveText(text, back).ok);
    EXPECT_EQ(back.inventory.beibao[0].mingzi, "他说＂好＂");
}

// Writing the state that was read back must reproduce the original text exactly, which shows that
// every cell the writer emits is read into the field it came from.
TEST(ReadSaveText, RoundTripOfAStockedGame) {
    GameState s;
    testing_states::StockedGame(s, 11, 3);
    const std::string text = SavedText(s);
    GameState back;
    const PersistResult r = ReadSaveText(text, back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(SavedText(back), text);
    EXPECT_EQ(back.inventory.beibao[75], s.inventory.beibao[75]);
    EXPECT_EQ(back.inventory.beibao[30].miaoshu, s.inventory.beibao[30].miaoshu);
}

TEST(ReadSaveText, AcceptsLoneLineFeedsAndBlanksAroundValues) {
    GameState s;
    testing_states::StockedGame(s, 2, 1);
    std::string text = SavedText(s);
    // Rewrite the record ends outside quotes as bare LF and pad the first values; the state reads the same.
    std::string loose;
    bool quoted = false;
    // `quoted` flips on each quote character, so a doubled quote inside a field flips twice and
    // leaves the state unchanged. A CR is dropped only when it is outside quotes and directly
    // before an LF.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        loose += text[i];
    }
    // Replaces the first character c with " c ", which puts blanks on both sides of the first
    // value of row 1.
    loose.replace(0, 1, " " + loose.substr(0, 1) + " ");
    GameState back;
    const PersistResult r = ReadSaveText(loose, back);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(SavedText(back), text);
}

}  // namespace
}  // namespace mochuan
