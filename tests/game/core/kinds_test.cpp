#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace mochuan
