// A character with an open backpack of sixty slots, filled by hand, for the tests of the player's hand.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/game_state.h"
#include "core/item_catalogue.h"
#include "core/stats.h"
#include "helpers/equipment.h"
#include "inventory/backpack.h"
#include "inventory/item_menu.h"

namespace mochuan::testing {

class HandTest : public ::testing::Test {
  protected:
    HandTest() {
        s.character.gongfa = 1;
        s.character.dengji = 1;
        s.character.zhaojia = s.character.neili = s.character.tizhi = s.character.minjie = 5;
        s.inventory.beibao_last = 59;
        UnlockBackpackSlots(s);
        for (int i = 0; i < kBackpackSlots; ++i) ClearBackpackSlot(s, i);
        for (int i = 0; i < kWarehouseSlots; ++i) ClearWarehouseSlot(s, i);
        for (SkillRecord& skill : s.skills.jineng) skill.shulian_max = 5;
        RecomputeStats(s);
    }

    /// A stack of `count` units of the named item in backpack slot i.
    void Put(int i, std::string_view name, float count) {
        s.inventory.beibao[static_cast<size_t>(i)] = BuildItemRecord(name);
        s.inventory.beibao_count[static_cast<size_t>(i)] = count;
    }
    /// A piece of equipment in backpack slot i.
    void PutPiece(int i, const ItemRecord& piece) {
        s.inventory.beibao[static_cast<size_t>(i)] = piece;
        s.inventory.beibao_count[static_cast<size_t>(i)] = 1;
    }
    /// Fills every open backpack slot that is empty with a stack of 废矿石.
    void FillBackpack() {
        for (int i = 0; i <= s.inventory.beibao_last; ++i) {
            if (s.inventory.beibao[static_cast<size_t>(i)].empty()) Put(i, "废矿石", 1);
        }
    }
    /// Opens the item menu on backpack slot i (a right release).
    void Menu(int i) { ReleaseBackpackSlot(s, i, true); }

    float Count(int i) const { return s.inventory.beibao_count[static_cast<size_t>(i)]; }
    const ItemRecord& At(int i) const { return s.inventory.beibao[static_cast<size_t>(i)]; }

    GameState s;
};

/// A piece of kind `leixing` at `dengji` with the given primaries and `pugong`.
inline ItemRecord Piece(std::string_view leixing, uint8_t dengji = 10, float zhaojia = 0, float pugong = 0) {
    ItemRecord r = testing_states::Equipment(leixing, std::string(leixing) + "·" + std::to_string(dengji),
                                             "普通", dengji);
    r.zhaojia = zhaojia;
    r.pugong = pugong;
    r.jiage = 7;
    return r;
}

}  // namespace mochuan::testing
