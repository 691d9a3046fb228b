// Writing the view's values; each area of the window computes its controls in its own file.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control_table.h"
#include "controls/control_view.h"
#include "core/number_text.h"

namespace mochuan {

// Collects the values of one pass.
class ViewOut {
  public:
    explicit ViewOut(std::vector<ControlValue>& values) : values_(values) {}
    ControlValue& Add(std::string_view name, int index = -1) {
        values_.push_back(ControlValue{});
        values_.back().name = ControlName(name, index);
        return values_.back();
    }
    void Caption(std::string_view name, std::string text, int index = -1) {
        Add(name, index).caption = std::move(text);
    }
    void Bar(std::string_view name, int width, int full) {
        ControlValue& v = Add(name);
        v.width = width;
        v.full = full;
    }

  private:
    std::vector<ControlValue>& values_;
};

/// A stack's count as its label shows it: the whole units.
inline std::string CountText(float value) {
    return WholeText(std::floor(static_cast<double>(value)));
}

/// The controls of each area (in controls/*_controls.cpp, beside its rows), each run when its dirty area
/// changed.
void BackpackView(const GameState& s, ViewOut& out);  // dirty::kBackpack: counts, the menu, the cooldown line
void WarehouseView(const GameState& s, ViewOut& out);      // dirty::kWarehouse
void ShopView(const GameState& s, ViewOut& out);           // dirty::kShops
void SkillView(const GameState& s, ViewOut& out);          // dirty::kSkills
void WorkbenchView(const GameState& s, ViewOut& out);      // dirty::kWorkbench
void EnhanceResultView(const GameState& s, ViewOut& out);  // dirty::kEnhanceResult: Label1(41), blinking
void AchievementView(const GameState& s, ViewOut& out);    // dirty::kAchievements and kStats (the counters)
void MapView(const GameState& s, ViewOut& out);            // dirty::kMaps: maps, entry buttons, idle button
void TongjiView(const GameState& s, ViewOut& out);         // dirty::kTongji: the window 统计
void ProductionView(const GameState& s, ViewOut& out);     // dirty::kProduction: the twelve plots

}  // namespace mochuan
