// The texts of the item cards: what the equipment card, its comparison twin and the card of every other
// item show for one record. The window only lays these texts out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace mochuan {

/// Where the shown record comes from; the price is written differently for each.
enum class CardPlace : uint8_t { WornSlot, Backpack, Comparison, Warehouse };

/// One name/value row of a card.
struct CardRow {
    std::string name;
    std::string value;
    bool operator==(const CardRow&) const = default;
};

/// What one card shows. An empty optional means that the card keeps what it showed before.
struct ItemCardView {
    std::string picture;  // ItemPicturePath of the record
    std::string mingzi, leixing, pinzhi;
    std::optional<uint32_t> colour;    // 0xRRGGBB of the name and quality texts
    std::optional<std::string> stars;  // equipment only: the enhancement star row
    /// Equipment only: the three main-stat rows; an empty name means the row is hidden.
    std::optional<std::array<CardRow, 3>> main;
    std::vector<CardRow> extra;  // equipment only: up to seven further bonuses
    std::string dengji, jiage, miaoshu;
};

/// Number of further-bonus rows a card has.
inline constexpr int kCardExtraRows = 7;

/// The star row of an enhancement level 0..9 (filled ★ then hollow ☆); empty for any other level.
std::string StarRow(float qianghua);

/// The equipment card of `item`. `shown_main` are the main-stat names the card showed before: a kind
/// without main stats keeps them, and no further bonus repeats one of them.
ItemCardView BuildEquipmentCard(const ItemRecord& item, CardPlace place,
                                const std::array<std::string, 3>& shown_main = {});

/// The card of a non-equipment item.
ItemCardView BuildItemCard(const ItemRecord& item);

/// A worn piece shown with more than nine stars is brought back to nine, as its card shows it.
void ClampWornStars(ItemRecord& worn);

/// The mouse moves over worn slot `slot` (0..9): a filled slot's card shows, and a piece with more than
/// nine stars keeps nine from then on.
void ShowWornCard(GameState& s, int slot);

/// A Single written as the game writes a plain number: up to seven significant digits, no trailing zeros.
std::string PlainNumber(float value);

}  // namespace mochuan
