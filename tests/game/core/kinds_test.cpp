#include <gtest/gtest.h>

#include "core/kinds.h"

namespace mochuan {

TEST(Kinds, QualityColoursFollowTheirWords) {
    EXPECT_EQ(QualityColour("精良"), 0x00FFFFu);
    EXPECT_EQ(QualityColour("传说"), 0xFF8000u);
    EXPECT_EQ(QualityColour("无"), 0xFFFFFFu);
    EXPECT_EQ(*EquipKindFromWord("鞋子"), EquipKind::Xiezi);
    EXPECT_FALSE(EquipKindFromWord("药剂"));
    EXPECT_EQ(*SkillIndex("怒发冲冠"), 15);
}

}  // namespace mochuan
