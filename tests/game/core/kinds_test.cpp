#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "core/kinds.h"

namespace mochuan {

TEST(Kinds, QualityColoursFollowTheirWords) {
    // Every quality in its order, from the game's BGR values; a word of none is white.
    const std::pair<const char*, uint32_t> colours[] = {
        {"普通", 0xFFFFFFu}, {"优秀", 0x00FF00u}, {"精良", 0x00FFFFu}, {"天赐", 0xFFFF00u},
        {"完美", 0xFF00FFu}, {"传说", 0xFF8000u}, {"神话", 0xFF0000u}, {"无", 0xFFFFFFu},
    };
    for (const auto& [word, rgb] : colours) EXPECT_EQ(QualityColour(word), rgb) << word;
    EXPECT_EQ(*EquipKindFromWord("鞋子"), EquipKind::Xiezi);
    EXPECT_FALSE(EquipKindFromWord("药剂"));
    EXPECT_EQ(*SkillIndex("怒发冲冠"), 15);
}

TEST(Kinds, EverySkillNameGivesItsIndexAndNoOtherNameGivesOne) {
    for (size_t i = 0; i < kSkillNames.size(); ++i)
        EXPECT_EQ(SkillIndex(kSkillNames[i]), static_cast<int>(i));
    // The same first eight bytes, or the same last four, are not the name; nor a name one character short.
    std::string head(kSkillNames[3]), tail(kSkillNames[3]);
    head[11] = 'x';
    tail[0] = 'x';
    for (const std::string_view other :
         {std::string_view(head), std::string_view(tail), kSkillNames[3].substr(3), std::string_view("小麦"),
          std::string_view()})
        EXPECT_FALSE(SkillIndex(other)) << other;
}

}  // namespace mochuan
