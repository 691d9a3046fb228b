#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persist/gbk.h"

namespace mochuan {
namespace {

TEST(Gbk, ChineseTextRoundTripsThroughCodePage936) {
    const std::string text = "\"新手武器\",\"神话\",#TRUE#,1.01E-04\r\n小麦+生姜+土豆=低级生命药剂\n备份";
    const GbkBytes gbk = EncodeGbk(text);
    ASSERT_TRUE(gbk.ok) << gbk.error;
    const GbkText back = DecodeGbk(gbk.bytes);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.utf8, text);
}

TEST(Gbk, KnownCodes) {
    // 中 is D6 D0 and 文 is CE C4 in code page 936; ASCII stays one byte.
    const GbkBytes gbk = EncodeGbk("中文A");
    ASSERT_TRUE(gbk.ok);
    EXPECT_EQ(gbk.bytes, (std::vector<uint8_t>{0xD6, 0xD0, 0xCE, 0xC4, 'A'}));
    // 丂 is 81 40: a trail byte in the ASCII range belongs to its character.
    const GbkText text = DecodeGbk(std::vector<uint8_t>{0x81, 0x40, 'A', ',', 0xD6, 0xD0});
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.utf8, "丂A,中");
}

TEST(Gbk, RunsConvertedBeforeGiveTheSameBytesAndPlaces) {
    // The second time round, every run of Chinese is one converted before.
    const std::string text = "新手武器,12,新手武器,神话\r\n生姜";
    const GbkBytes first = EncodeGbk(text);
    const GbkBytes again = EncodeGbk(text);
    ASSERT_TRUE(first.ok && again.ok);
    EXPECT_EQ(again.bytes, first.bytes);
    EXPECT_EQ(DecodeGbk(again.bytes).utf8, text);
    EXPECT_EQ(DecodeGbk(again.bytes).utf8, text);
    // Characters of runs converted before count toward the place of one that fails.
    const GbkBytes bad = EncodeGbk("新手武器,神话\xF0\x9F\x98\x80");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("第 8 个字符"), std::string::npos) << bad.error;
    const GbkText cut = DecodeGbk(std::vector<uint8_t>{0xD6, 0xD0, ',', 0xD6, 0xD0, ',', 0xCE});
    EXPECT_NE(cut.error.find("不完整（第 6 字节）"), std::string::npos) << cut.error;
}

TEST(Gbk, EmptyTextIsEmptyBytes) {
    EXPECT_TRUE(EncodeGbk("").ok);
    EXPECT_TRUE(EncodeGbk("").bytes.empty());
    EXPECT_TRUE(DecodeGbk({}).ok);
}

struct BadBytes {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message_part;
};

TEST(Gbk, BrokenBytesAreErrorsNotSubstitutes) {
    const BadBytes cases[] = {
        {"lead byte cut off at the end", {'a', 'b', 0xD6}, "不完整"},
        {"lead byte followed by a control byte", {0xD6, 0x0A, 'x'}, "不是有效的 GBK"},
        {"lead byte followed by 7F", {'1', ',', 0x81, 0x7F}, "不是有效的 GBK"},
        {"lead byte followed by a comma",
         {0xD6, 0xD0, ',', 0xCE, ',', 'x'},
         "不是有效的 GBK 文本（第 3 字节）"},
        {"lead byte cut off after Chinese and ASCII", {0xD6, 0xD0, 'A', ',', 0xCE}, "不完整（第 4 字节）"},
    };
    for (const BadBytes& c : cases) {
        const GbkText t = DecodeGbk(c.bytes);
        EXPECT_FALSE(t.ok) << c.what;
        EXPECT_NE(t.error.find(c.message_part), std::string::npos) << c.what << ": " << t.error;
        EXPECT_TRUE(t.utf8.empty()) << c.what;
    }
}

TEST(Gbk, TextThatGbkCannotHoldIsAnErrorThatNamesItsPlace) {
    struct Case {
        const char* text;
        const char* message_part;
    };
    // The place counts characters across ASCII and Chinese runs alike.
    const Case cases[] = {
        {"abc\xF0\x9F\x98\x80", "第 4 个字符"},     {"\xF0\x9F\x98\x80", "第 1 个字符"},
        {"中a文,\xF0\x9F\x98\x80x", "第 5 个字符"}, {"小麦\xF0\x9F\x98\x80", "第 3 个字符"},
        {"\xC3\x28", "不是有效的 UTF-8"},      // a lead byte followed by ASCII
        {"ok中\xE4\xB8", "不是有效的 UTF-8"},  // a character cut off at the end
    };
    for (const Case& c : cases) {
        const GbkBytes gbk = EncodeGbk(c.text);
        EXPECT_FALSE(gbk.ok) << c.text;
        EXPECT_TRUE(gbk.bytes.empty()) << c.text;
        EXPECT_NE(gbk.error.find(c.message_part), std::string::npos) << c.text << ": " << gbk.error;
    }
}

}  // namespace
}  // namespace mochuan
