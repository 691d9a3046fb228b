#include "core/kinds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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
std::optional<Quality> QualityFromWord(std::string_view word) {
    if (word.size() != kQualityWordBytes) return std::nullopt;
    uint64_t key = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&key, word.data(), kQualityWordBytes);  // byte i at bits 8i, as WordKey puts it
    } else {
        key = WordKey(word);
    }
    for (size_t i = 0; i < kQualityKeys.size(); ++i) {
        if (kQualityKeys[i] == key) return static_cast<Quality>(i);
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
    // Every skill's name is four characters, twelve bytes: its first eight and last four as two numbers.
    // The battle tick asks twice a second, of the two skills worn in turn, so every name is held against
    // the one asked without a branch to guess wrong.
    constexpr size_t kLength = kSkillNames[0].size();
    static_assert(kLength == 12 && kSkillNames.size() <= 32);
    static_assert(std::ranges::all_of(kSkillNames, [](std::string_view n) { return n.size() == kLength; }));
    if (name.size() != kLength) return std::nullopt;
    struct Parts {
        std::array<uint64_t, kSkillNames.size()> head{};
        std::array<uint32_t, kSkillNames.size()> tail{};
    };
    static const Parts kParts = [] {
        Parts p;
        for (size_t i = 0; i < kSkillNames.size(); ++i) {
            std::memcpy(&p.head[i], kSkillNames[i].data(), 8);
            std::memcpy(&p.tail[i], kSkillNames[i].data() + 8, 4);
        }
        return p;
    }();
    uint64_t head = 0;
    uint32_t tail = 0;
    std::memcpy(&head, name.data(), 8);
    std::memcpy(&tail, name.data() + 8, 4);
    uint32_t found = 0;
    for (size_t i = 0; i < kSkillNames.size(); ++i)
        found |=
            (static_cast<uint32_t>(kParts.head[i] == head) & static_cast<uint32_t>(kParts.tail[i] == tail))
            << i;
    if (found == 0) return std::nullopt;
    return std::countr_zero(found);
}

}  // namespace mochuan
