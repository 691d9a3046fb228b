#include "core/kinds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "core/name_table.h"

namespace mochuan {

namespace {

// A quality word's six bytes as one number, to compare in one step.
constexpr uint64_t WordKey(std::string_view w) {
    uint64_t key = 0;
    for (size_t i = 0; i < w.size(); ++i)
        key |= static_cast<uint64_t>(static_cast<unsigned char>(w[i])) << (8 * i);
    return key;
}

// Every quality word is two characters of three bytes.
constexpr size_t kQualityWordBytes = 6;
static_assert(std::all_of(kQualities.begin(), kQualities.end(),
                          [](const QualityInfo& q) { return q.word.size() == kQualityWordBytes; }));

constexpr auto kQualityKeys = [] {
    std::array<uint64_t, kQualities.size()> keys{};
    for (size_t i = 0; i < kQualities.size(); ++i) keys[i] = WordKey(kQualities[i].word);
    return keys;
}();

}  // namespace

// The idle loot asks this of every piece in the backpack every three seconds: one length test, then one
// number against seven.
int QualityIndex(std::string_view word) {
    if (word.size() != kQualityWordBytes) return -1;
    uint64_t key = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Byte i at bits 8i, as WordKey puts it. Four bytes and two, joined in registers: six copied into
        // the number's memory were two stores read back as one, which the processor waits for.
        uint32_t low = 0;
        uint16_t high = 0;
        std::memcpy(&low, word.data(), 4);
        std::memcpy(&high, word.data() + 4, 2);
        key = low | static_cast<uint64_t>(high) << 32;
    } else {
        key = WordKey(word);
    }
    for (size_t i = 0; i < kQualityKeys.size(); ++i) {
        if (kQualityKeys[i] == key) return static_cast<int>(i);
    }
    return -1;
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

// The battle tick asks twice a second, of the two skills worn in turn.
int FindSkill(std::string_view name) {
    static const NameTable<int> kIndex = [] {
        std::vector<std::pair<std::string_view, int>> names;
        for (size_t i = 0; i < kSkillNames.size(); ++i)
            names.emplace_back(kSkillNames[i], static_cast<int>(i));
        return NameTable<int>(names);
    }();
    const int* found = kIndex.Find(name);
    return found ? *found : -1;
}

}  // namespace mochuan
