/*
 * Builds the texts an item card shows from one ItemRecord. Both builders start with FillCommon for
 * the picture, name, kind, quality, colour, level and description. BuildEquipmentCard then adds
 * the star row, the main-stat rows of the record's kind and the further bonuses, and writes the
 * price in a form chosen by the CardPlace. ShowWornCard writes the nine-star cap into the worn
 * record itself and marks the equipment dirty, so the state agrees with what a worn-slot card
 * displays.
 */
#include "inventory/item_card.h"

#include <cmath>
#include <string_view>

#include "core/item_picture.h"
#include "core/kinds.h"
#include "core/number_text.h"
#include "core/record_fields.h"
#include "core/stats.h"

namespace mochuan {
namespace {

// The further bonuses in the order a card lists them.
// clang-format off
constexpr std::array<Bonus, kBonusCount> kBonusList = {
    Bonus::Zhaojia, Bonus::Neili, Bonus::Tizhi, Bonus::Minjie, Bonus::Pugong, Bonus::Waigong, Bonus::Neigong,
    Bonus::Mingzhong, Bonus::Baoji, Bonus::Baoshang, Bonus::Pufang, Bonus::Waifang, Bonus::Neifang,
    Bonus::Shanbi, Bonus::Kangbao, Bonus::Jianshang, Bonus::Shengming};
// clang-format on

std::string IntText(double v) {
    return WholeText(std::floor(v) + 0.0);  // + 0.0 turns -0 into 0
}

void FillCommon(ItemCardView& v, const ItemRecord& item) {
    v.picture = ItemPicturePath(item.is_equipment, item.leixing, item.mingzi, item.dengji);
    v.mingzi = item.mingzi;
    v.leixing = item.leixing;
    v.pinzhi = item.pinzhi;
    // The colour is set only for a recognised quality word; otherwise it stays empty and the card
    // keeps its earlier colour.
    if (QualityFromWord(item.pinzhi)) v.colour = QualityColour(item.pinzhi);
    v.dengji = std::to_string(item.dengji);
    v.miaoshu = item.miaoshu;
}

}  // namespace

std::string StarRow(float qianghua) {
    // Negative levels, levels above nine and fractions such as 3.5 give an empty row, which
    // BuildEquipmentCard then leaves unset.
    if (qianghua < 0 || qianghua > 9 || qianghua != std::floor(qianghua)) return {};
    const int n = static_cast<int>(qianghua);
    std::string row;
    for (int i = 0; i < 9; ++i) row += i < n ? "★" : "☆";
    return row;
}

std::string PlainNumber(float value) {
    if (std::fabs(value) >= 1e7f) return WholeText(static_cast<double>(value));
    return SignificantText(static_cast<double>(value), 7);
}

ItemCardView BuildEquipmentCard(const ItemRecord& item, CardPlace place,
                                const std::array<std::string, 3>& shown_main) {
    ItemCardView v;
    FillCommon(v, item);
    // A worn piece above nine stars is brought back to nine as its card shows: the card shows that row at
    // once rather than whatever the card held before.
    const float qianghua = place == CardPlace::WornSlot && item.qianghua > 9 ? 9.0f : item.qianghua;
    if (std::string stars = StarRow(qianghua); !stars.empty()) v.stars = std::move(stars);

    std::array<std::string, 3> main_names = shown_main;
    if (auto kind = EquipKindFromWord(item.leixing)) {
        std::array<CardRow, 3> rows;
        const auto& main = KindInfo(*kind).main;
        for (size_t k = 0; k < 3; ++k) {
            if (!main[k]) continue;
            rows[k] = {std::string(BonusWord(*main[k])), IntText(item.*BonusMember(*main[k]))};
        }
        // All three names are replaced, so once the kind is known the caller's earlier names stop
        // filtering the further bonuses.
        for (size_t k = 0; k < 3; ++k) main_names[k] = rows[k].name;
        v.main = rows;
    }

    // g survives across rows, so each row resumes the scan after the bonus listed last; with only
    // Neili and Baoji non-zero and Neili a main stat, extra holds just Baoji.
    size_t g = 0;
    for (int r = 0; r < kCardExtraRows; ++r) {
        for (; g < kBonusList.size(); ++g) {
            const Bonus b = kBonusList[g];
            const float value = item.*BonusMember(b);
            if (value == 0) continue;
            bool repeats_main = false;
            for (const std::string& m : main_names) repeats_main = repeats_main || m == BonusWord(b);
            if (repeats_main) continue;
            v.extra.push_back({std::string(BonusWord(b)), IntText(value)});
            // Steps past the listed bonus, since break skips the loop's own increment.
            ++g;
            break;
        }
    }

    // Backpack, comparison and worn or warehouse cards each write the price in their own form.
    switch (place) {
        case CardPlace::Backpack:
            v.jiage = FormatHash(item.jiage);
            break;
        case CardPlace::Comparison:
            v.jiage = IntText(item.jiage);
            break;
        case CardPlace::WornSlot:
        case CardPlace::Warehouse:
            v.jiage = PlainNumber(item.jiage);
            break;
    }
    return v;
}

ItemCardView BuildItemCard(const ItemRecord& item) {
    ItemCardView v;
    FillCommon(v, item);
    v.jiage = PlainNumber(item.jiage);
    return v;
}

void ClampWornStars(ItemRecord& worn) {
    if (worn.qianghua > 9) worn.qianghua = 9;
}

void ShowWornCard(GameState& s, int slot) {
    if (slot < 0 || slot >= kEquipSlots) return;
    ItemRecord& worn = s.inventory.zhuangbei[static_cast<size_t>(slot)];
    if (worn.empty() || !(worn.qianghua > 9)) return;
    ClampWornStars(worn);
    s.touch(dirty::kEquipment);
}

}  // namespace mochuan
