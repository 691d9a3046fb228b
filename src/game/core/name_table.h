// A fixed table from names to values, for names asked by the thousand a game minute: items, controls.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace mochuan {

/// Built once from its names. A name's length and its first and last eight bytes pick its place among at
/// least twice as many places as names, and tell it from the names it meets there without a call: only a
/// name longer than sixteen bytes compares its middle too. Of two equal names the first is kept.
template <class Value>
class NameTable {
  public:
    explicit NameTable(std::span<const std::pair<std::string_view, Value>> names) {
        size_t count = 16;
        while (count < 2 * names.size()) count *= 2;
        shift_ = 64 - std::countr_zero(count);
        places_.resize(count);
        for (const auto& [name, value] : names) {
            const Words words = WordsOf(name);
            size_t at = PlaceOf(words);
            while (places_[at].used && !Holds(places_[at], name, words)) at = (at + 1) & (count - 1);
            if (!places_[at].used) places_[at] = Place{name, words, value, true};
        }
    }

    /// The value of that name; null when the table lacks it.
    [[nodiscard]] const Value* Find(std::string_view name) const {
        const Words words = WordsOf(name);
        for (size_t at = PlaceOf(words);; at = (at + 1) & (places_.size() - 1)) {
            const Place& place = places_[at];
            if (!place.used) return nullptr;
            if (Holds(place, name, words)) return &place.value;
        }
    }

  private:
    // The first and last eight bytes (overlapping in a name of eight to sixteen); a shorter name's bytes all
    // in `head`, read in parts that overlap, never copied into the number's memory (stores of a few bytes
    // read back as one wider load make the processor wait).
    struct Words {
        uint64_t head = 0;
        uint64_t tail = 0;
    };
    struct Place {
        std::string_view name;
        Words words;
        Value value{};
        bool used = false;
    };

    static Words WordsOf(std::string_view name) {
        Words w;
        if (name.size() >= 8) {
            std::memcpy(&w.head, name.data(), 8);
            std::memcpy(&w.tail, name.data() + name.size() - 8, 8);
        } else if (name.size() >= 4) {
            uint32_t first = 0, last = 0;
            std::memcpy(&first, name.data(), 4);
            std::memcpy(&last, name.data() + name.size() - 4, 4);
            w.head = first | static_cast<uint64_t>(last) << 32;
        } else if (!name.empty()) {
            const auto byte = [&](size_t i) { return static_cast<uint64_t>(static_cast<uint8_t>(name[i])); };
            w.head = byte(0) | byte(name.size() / 2) << 8 | byte(name.size() - 1) << 16;
        }
        return w;
    }

    [[nodiscard]] size_t PlaceOf(const Words& w) const {
        const uint64_t mixed = w.head ^ std::rotl(w.tail, 29) ^ std::rotl(w.tail, 47);
        return static_cast<size_t>((mixed * 0x9E3779B97F4A7C15ULL) >> shift_);
    }

    static bool Holds(const Place& place, std::string_view name, const Words& w) {
        if (place.name.size() != name.size() || place.words.head != w.head || place.words.tail != w.tail)
            return false;
        return name.size() <= 16 ||
               std::memcmp(place.name.data() + 8, name.data() + 8, name.size() - 16) == 0;
    }

    std::vector<Place> places_;
    int shift_ = 60;
};

}  // namespace mochuan
