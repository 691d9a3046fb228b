#include "core/kinds.h"

namespace mochuan {

std::optional<Quality> QualityFromWord(std::string_view word) {
    for (size_t i = 0; i < kQualities.size(); ++i) {
        if (kQualities[i].word == word) return static_cast<Quality>(i);
    }
    return std::nullopt;
}

uint32_t QualityColour(std::string_view word) {
    auto q = QualityFromWord(word);
    return q ? kQualities[static_cast<size_t>(*q)].rgb : 0xFFFFFF;
}

std::optional<EquipKind> EquipKindFromWord(std::string_view word) {
    for (size_t i = 0; i < kEquipKindWords.size(); ++i) {
        if (kEquipKindWords[i] == word) return static_cast<EquipKind>(i);
    }
    return std::nullopt;
}

std::optional<int> SkillIndex(std::string_view name) {
    for (size_t i = 0; i < kSkillNames.size(); ++i) {
        if (kSkillNames[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace mochuan
