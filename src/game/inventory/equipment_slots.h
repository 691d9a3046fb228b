// Wearing and taking off equipment: the worn piece's primaries move with it, the rest is recomputed.
#pragma once

#include <optional>
#include <string_view>

#include "core/game_state.h"
#include "core/kinds.h"

namespace mochuan {

/// The equipment slot (0..7) of a kind word ("武器" → 0 … "鞋子" → 7); none for any other kind. Inline, so
/// that the optional is made where it is used (`Found` says why).
inline std::optional<int> EquipSlotOf(std::string_view leixing) {
    if (auto kind = EquipKindFromWord(leixing)) return static_cast<int>(*kind);
    return std::nullopt;
}

/// Wears the piece in backpack slot i in equipment slot `slot`, swapping with the piece worn there; the
/// backpack slot then holds the old piece. Nothing happens unless backpack slot i holds equipment.
void EquipFromBackpack(GameState& s, int slot, int i);

/// Takes the worn piece of `slot` off into the first empty backpack slot; "背包已满，请清理背包" when there
/// is none. An empty slot does nothing.
void TakeOffEquipment(GameState& s, int slot);

}  // namespace mochuan
