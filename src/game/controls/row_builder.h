// Building rows of the control table; each area of the window adds its rows in its own file.
#pragma once

#include <vector>

#include "controls/control_table.h"
#include "engine/game.h"

namespace mochuan {

// A row under construction.
class Row {
  public:
    Row(std::string_view name, std::string_view help) {
        row_.name = name;
        row_.help = help;
    }
    Row& Indexed(int first, int last) {
        row_.first = first;
        row_.last = last;
        return *this;
    }
    // The control lives on `window`, not on the main window.
    Row& In(ControlWindow window) {
        row_.window = window;
        return *this;
    }
    Row& Arg(int arg) {
        row_.arg = arg;
        return *this;
    }
    // The event runs `handler`.
    Row& On(ControlEvent e, ControlHandler handler) {
        row_.takes[static_cast<size_t>(e)] = true;
        row_.on[static_cast<size_t>(e)] = handler;
        return *this;
    }
    // The control takes the event, but only the window acts on it (a card shows or hides).
    Row& Shows(ControlEvent e) {
        row_.takes[static_cast<size_t>(e)] = true;
        return *this;
    }
    operator ControlRow() const { return row_; }  // NOLINT(google-explicit-constructor)

  private:
    ControlRow row_;
};

using E = ControlEvent;

/// The rows of each area, in the window's order (controls/*_controls.cpp).
void AddInventoryRows(std::vector<ControlRow>& t);    // the item menu, the warehouse, sorting
void AddShopRows(std::vector<ControlRow>& t);         // the page 商店
void AddSkillRows(std::vector<ControlRow>& t);        // the page 技能
void AddWorkbenchRows(std::vector<ControlRow>& t);    // the enhancement, smelting and crafting slots
void AddAchievementRows(std::vector<ControlRow>& t);  // the page 成就1
void AddMapRows(std::vector<ControlRow>& t);          // the page 地图: maps, dungeon and boss entry
void AddTongjiRows(std::vector<ControlRow>& t);       // the designers' window 统计
void AddProductionRows(std::vector<ControlRow>& t);   // the page 生产: the farm, mine and ranch plots

}  // namespace mochuan
