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

namespace {

// Every skill's name is four characters, twelve bytes: its first eight and last four bytes as two numbers
// (byte i at bits 8i).
constexpr size_t kSkillNameBytes = 12;
static_assert(std::ranges::all_of(kSkillNames,
                                  [](std::string_view n) { return n.size() == kSkillNameBytes; }));

struct NameParts {
    uint64_t head = 0;
    uint32_t tail = 0;
    bool operator==(const NameParts&) const = default;
};

constexpr NameParts PartsOf(std::string_view name) {
    return {WordKey(name.substr(0, 8)), static_cast<uint32_t>(WordKey(name.substr(8)))};
}

// The skills land in a table of 64 places, one skill a place, at the top six bits of their parts mixed and
// times a multiplier: the first multiplier of a fixed odd sequence that sends no two skills to one place.
constexpr size_t kSkillPlaceBits = 6;
using SkillPlaces = std::array<int8_t, size_t{1} << kSkillPlaceBits>;

constexpr size_t SkillPlace(NameParts p, uint64_t multiplier) {
    const uint64_t mixed = p.head ^ (static_cast<uint64_t>(p.tail) << 29 | p.tail);
    return static_cast<size_t>((mixed * multiplier) >> (64 - kSkillPlaceBits));
}

constexpr std::optional<SkillPlaces> PlacesFor(uint64_t multiplier) {
    SkillPlaces places{};
    places.fill(-1);
    for (size_t i = 0; i < kSkillNames.size(); ++i) {
        int8_t& place = places[SkillPlace(PartsOf(kSkillNames[i]), multiplier)];
        if (place >= 0) return std::nullopt;
        place = static_cast<int8_t>(i);
    }
    return places;
}

constexpr uint64_t kSkillMultiplier = [] {
    uint64_t m = 0x9E3779B97F4A7C15ULL;
    for (int tries = 0; tries < 1000 && !PlacesFor(m); ++tries) m += 0x2545F4914F6CDD1EULL;  // stays odd
    return m;
}();
static_assert(PlacesFor(kSkillMultiplier).has_value());
constexpr SkillPlaces kSkillPlaces = *PlacesFor(kSkillMultiplier);

constexpr auto kSkillParts = [] {
    std::array<NameParts, kSkillNames.size()> parts{};
    for (size_t i = 0; i < kSkillNames.size(); ++i) parts[i] = PartsOf(kSkillNames[i]);
    return parts;
}();

}  // namespace

// The battle tick asks twice a second, of the two skills worn in turn: one place looked at, and the name
// held in full against the skill there.
int FindSkill(std::string_view name) {
    if (name.size() != kSkillNameBytes) return -1;
    NameParts parts;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&parts.head, name.data(), 8);
        std::memcpy(&parts.tail, name.data() + 8, 4);
    } else {
        parts = PartsOf(name);
    }
    const int8_t skill = kSkillPlaces[SkillPlace(parts, kSkillMultiplier)];
    if (skill < 0 || kSkillParts[static_cast<size_t>(skill)] != parts) return -1;
    return skill;
}

}  // namespace mochuan
