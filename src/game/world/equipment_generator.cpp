#include "world/equipment_generator.h"

#include <array>
#include <cmath>

#include "core/kinds.h"

namespace mochuan {
namespace {

// The seventeen attributes in the order of the extra-attribute pool.
enum Attr {
    kZhaojia,
    kNeili,
    kTizhi,
    kMinjie,
    kPugong,
    kWaigong,
    kNeigong,
    kPufang,
    kWaifang,
    kNeifang,
    kMingzhong,
    kBaoji,
    kBaoshang,
    kShanbi,
    kKangbao,
    kJianshang,
    kShengming,
    kAttrCount
};

constexpr std::array<float ItemRecord::*, kAttrCount> kFields = {
    &ItemRecord::zhaojia,  &ItemRecord::neili,   &ItemRecord::tizhi,     &ItemRecord::minjie,
    &ItemRecord::pugong,   &ItemRecord::waigong, &ItemRecord::neigong,   &ItemRecord::pufang,
    &ItemRecord::waifang,  &ItemRecord::neifang, &ItemRecord::mingzhong, &ItemRecord::baoji,
    &ItemRecord::baoshang, &ItemRecord::shanbi,  &ItemRecord::kangbao,   &ItemRecord::jianshang,
    &ItemRecord::shengming};

// Value = Int(low·L + span·L·r + 1).
struct Roll {
    Attr attr;
    double low, span;
};

// The order in which the attributes take their draws.
// clang-format off
constexpr std::array<Roll, kAttrCount> kRollOrder = {{
    {kBaoji, 0.6, 1.2},     {kBaoshang, 0.8, 1.4}, {kJianshang, 0.8, 1.4}, {kKangbao, 0.8, 1.4},
    {kMingzhong, 0.8, 1.4}, {kMinjie, 0.3, 0.4},   {kNeifang, 0.8, 1.4},   {kNeigong, 0.8, 1.4},
    {kNeili, 0.3, 0.4},     {kPufang, 0.8, 1.4},   {kPugong, 0.8, 1.4},    {kShanbi, 0.8, 1.1},
    {kTizhi, 0.3, 0.4},     {kWaifang, 0.8, 1.4},  {kWaigong, 0.8, 1.4},   {kZhaojia, 0.3, 0.4},
    {kShengming, 4.8, 4.8},
}};
// clang-format on

// Main attributes of each kind, by `EquipKind`; the rest of the seventeen is the kind's pool.
struct MainAttrs {
    std::array<Attr, 3> attrs;
    int count;
};
// clang-format off
constexpr std::array<MainAttrs, 8> kMainAttrs = {{
    {{kPugong, kWaigong, kNeigong}, 3},
    {{kMingzhong}, 1},
    {{kBaoji}, 1},
    {{kBaoshang}, 1},
    {{kKangbao}, 1},
    {{kPufang, kWaifang, kNeifang}, 3},
    {{kJianshang}, 1},
    {{kShanbi}, 1},
}};
// clang-format on

}  // namespace

ItemRecord GenerateEquipment(const GameState& s, Random& rng, std::string_view leixing, uint8_t hi,
                             uint8_t lo) {
    const double level = s.guaiwu[0].dengji;

    std::array<float, kAttrCount> value{};
    for (const Roll& roll : kRollOrder) {
        const double r = rng.next();
        double v;
        if (roll.attr == kShengming) {
            v = std::floor(8 * level * 0.6 + 8 * level * r * 0.6 + 1);
        } else {
            v = std::floor(roll.low * level + roll.span * level * r + 1);
        }
        value[roll.attr] = static_cast<float>(v);
    }
    const int n = static_cast<int>(std::floor((hi - lo + 1) * rng.next() + lo));

    ItemRecord item;
    item.leixing = std::string(leixing);
    item.is_equipment = true;
    item.qianghua = 0;
    const auto kind = EquipKindFromWord(leixing);
    std::array<Attr, kAttrCount> pool{};
    int pool_size = 0;
    if (kind) {
        const MainAttrs& main = kMainAttrs[static_cast<size_t>(*kind)];
        std::array<bool, kAttrCount> is_main{};
        for (int k = 0; k < main.count; ++k) {
            item.*kFields[main.attrs[static_cast<size_t>(k)]] = value[main.attrs[static_cast<size_t>(k)]];
            is_main[main.attrs[static_cast<size_t>(k)]] = true;
        }
        for (int a = 0; a < kAttrCount; ++a) {
            if (!is_main[static_cast<size_t>(a)])
                pool[static_cast<size_t>(pool_size++)] = static_cast<Attr>(a);
        }
    }
    const double rounded = std::nearbyint(level);  // halves to even
    item.dengji = static_cast<uint8_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);

    // Pick n different entries of the pool; a taken entry is drawn again. n never exceeds the pool.
    std::array<bool, kAttrCount> taken{};
    const int picks = pool_size == 0 ? 0 : (n < pool_size ? n : pool_size);
    for (int p = 0; p < picks; ++p) {
        int entry;
        do {
            entry = static_cast<int>(std::floor(pool_size * rng.next()));
        } while (taken[static_cast<size_t>(entry)]);
        taken[static_cast<size_t>(entry)] = true;
        const Attr attr = pool[static_cast<size_t>(entry)];
        item.*kFields[attr] = value[attr];
        item.jiage += value[attr];
    }
    if (n >= 1 && n <= 7) item.pinzhi = std::string(kQualities[static_cast<size_t>(n - 1)].word);
    return item;
}

}  // namespace mochuan
