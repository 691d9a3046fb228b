// Every variable the save file keeps is shown by the simulator's state JSON under its own name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/record_fields.h"
#include "engine/game.h"
#include "flow/timers.h"
#include "persist/save_rows.h"
#include "state_json.h"

namespace mochuan {
namespace {

using nlohmann::json;

// One saved value, as the rows hand it over.
using Cell = std::variant<float*, int16_t*, uint8_t*, bool*, std::string*>;

// Walks the save file's rows and keeps where each value lives.
struct Collector {
    // Holds pointers to every saved value in the order the rows visit them.
    std::vector<Cell> cells;
    // The fold pushes one pointer per field of the row, left to right. The row number is not used.
    template <class... T>
    void Row(int /*row*/, T&... fields) {
        (cells.push_back(Cell(&fields)), ...);
    }
    // Header accepts any state and the slot hooks do nothing, because only the addresses of the
    // cells matter here.
    bool Header(GameState&) { return true; }
    void BeforeBackpackSlot(GameState&, size_t) {}
    void BeforeWarehouseSlot(GameState&, size_t) {}
    void BeforeEquipmentSlot(GameState&, size_t) {}
    void BeforeIdlePotionSlot(GameState&, size_t) {}
};

// Erases the pointer's type so the address can be compared with field addresses of any kind.
const void* Address(const Cell& c) {
    return std::visit([](auto* p) -> const void* { return p; }, c);
}

template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};

// VisitField exposes each field of the record. The field whose address equals `at` appends its
// name to `path`, and if none matches, the result is false.
template <class R, size_t N>
bool LocateField(const R& record, const std::array<RecordField<R>, N>& fields, const void* at,
                 json::json_pointer& path) {
    for (const RecordField<R>& f : fields) {
        bool here = false;
        VisitField(f, record, [&](const auto& value) { here = static_cast<const void*>(&value) == at; });
        if (here) {
            path /= std::string(f.name);
            return true;
        }
    }
    return false;
}

// Appends to `path` where `at` lies inside `v`: array indexes as the JSON counts them (from[depth] is the
// first index it shows), record fields by their names.
template <class T>
bool Locate(const T& v, const void* at, json::json_pointer& path, const std::vector<size_t>& from,
            size_t depth = 0) {
    // Addresses outside this object's bytes are rejected at once, which lets the callers try one
    // variable after another.
    const char* begin = reinterpret_cast<const char*>(&v);
    const char* p = static_cast<const char*>(at);
    if (p < begin || p >= begin + sizeof(T)) return false;
    // The element index is the byte offset divided by the element size. For example, ditu_jiesuo
    // with from {1} and game index 3 is written as JSON index 2.
    if constexpr (IsArray<T>::value) {
        const size_t first = depth < from.size() ? from[depth] : 0;
        const size_t i = static_cast<size_t>(p - begin) / sizeof(v[0]);
        if (i < first) return false;  // an index the game never uses
        path /= i - first;
        return Locate(v[i], at, path, from, depth + 1);
    } else if constexpr (std::is_same_v<T, ItemRecord>) {
        return LocateField(v, kItemFields, at, path);
    } else if constexpr (std::is_same_v<T, SkillRecord>) {
        return LocateField(v, kSkillFields, at, path);
    } else {
        // A plain value matches only at its first byte. A pointer into the middle of any other
        // type fails.
        return p == begin;
    }
}

// A variable of the game by its name, and where its values stand in the JSON.
struct Variable {
    std::string name;
    std::function<bool(const GameState&, const void*, json::json_pointer&)> locate;
};

// `get` reads the variable of a game.
template <class Get>
Variable Var(const char* name, Get get, std::vector<size_t> from = {}) {
    // The path is reset to "/name" on each call, so segments left by an earlier variable's failed
    // attempt do not leak into this one.
    return {name, [=](const GameState& s, const void* at, json::json_pointer& path) {
                path = json::json_pointer("/" + std::string(name));
                return Locate(get(s), at, path, from);
            }};
}

// A field of one part of the saved game.
template <class P, class M>
Variable Var(const char* name, P SavedGame::*part, M P::*member, std::vector<size_t> from = {}) {
    // The two member pointers are applied in turn: the part of the saved game, then the member
    // within it.
    return Var(
        name, [=](const GameState& s) -> const M& { return s.*part.*member; }, std::move(from));
}

// The saved variables by name. Maps and achievement lines count from 1, and the JSON shows them from 1.
std::vector<Variable> SavedVariables() {
    // Each entry maps a JSON name to where it lives in the state. {1} and {1, 1} tell Locate that
    // those arrays are shown from index 1, one shift per dimension.
    return {
        Var("gongfa", &SavedGame::character, &Character::gongfa),
        Var("dengji", &SavedGame::character, &Character::dengji),
        Var("jingyan_now", &SavedGame::character, &Character::jingyan_now),
        Var("jingyan_max", &SavedGame::character, &Character::jingyan_max),
        Var("shengming_now", &SavedGame::character, &Character::shengming_now),
        Var("shengming_max", &SavedGame::character, &Character::shengming_max),
        Var("tili_now", &SavedGame::character, &Character::tili_now),
        Var("tili_max", &SavedGame::character, &Character::tili_max),
        Var("shengwang", &SavedGame::character, &Character::shengwang),
        Var("jinbi", &SavedGame::character, &Character::jinbi),
        Var("yuanbao", &SavedGame::character, &Character::yuanbao),
        Var("zhaojia", &SavedGame::character, &Character::zhaojia),
        Var("neili", &SavedGame::character, &Character::neili),
        Var("tizhi", &SavedGame::character, &Character::tizhi),
        Var("minjie", &SavedGame::character, &Character::minjie),
        Var("ronglianzhi", &SavedGame::character, &Character::ronglianzhi),
        Var("beibao", &SavedGame::inventory, &Inventory::beibao),
        Var("beibao_count", &SavedGame::inventory, &Inventory::beibao_count),
        Var("beibao_jiesuo", &SavedGame::inventory, &Inventory::beibao_jiesuo),
        Var("beibao_last", &SavedGame::inventory, &Inventory::beibao_last),
        Var("cangku", &SavedGame::inventory, &Inventory::cangku),
        Var("cangku_count", &SavedGame::inventory, &Inventory::cangku_count),
        Var("zhuangbei", &SavedGame::inventory, &Inventory::zhuangbei),
        Var("guajiyao", &SavedGame::inventory, &Inventory::guajiyao),
        Var("guajiyao_count", &SavedGame::inventory, &Inventory::guajiyao_count),
        Var("jineng", &SavedGame::skills, &Skills::jineng),
        Var("ditu_jiesuo", &SavedGame::world, &World::ditu_jiesuo, {1}),
        Var(
            "fuben_lengque_shi", [](const GameState& s) -> const auto& { return s.cooldowns.fuben.shi; }),
        Var(
            "fuben_lengque_fen", [](const GameState& s) -> const auto& { return s.cooldowns.fuben.fen; }),
        Var(
            "fuben_lengque_miao", [](const GameState& s) -> const auto& { return s.cooldowns.fuben.miao; }),
        Var(
            "boss_lengque_shi", [](const GameState& s) -> const auto& { return s.cooldowns.boss.shi; }),
        Var(
            "boss_lengque_fen", [](const GameState& s) -> const auto& { return s.cooldowns.boss.fen; }),
        Var(
            "boss_lengque_miao", [](const GameState& s) -> const auto& { return s.cooldowns.boss.miao; }),
        Var(
            "tiandi_kaihuang", [](const GameState& s) -> const auto& { return s.plots[0]; }),
        Var(
            "kuangshan_kaishan", [](const GameState& s) -> const auto& { return s.plots[1]; }),
        Var(
            "siyang_kaiquan", [](const GameState& s) -> const auto& { return s.plots[2]; }),
        Var("chengjiu_jieduan", &SavedGame::achievements, &Achievements::chengjiu_jieduan, {1}),
        Var("chengjiu_lingqu", &SavedGame::achievements, &Achievements::chengjiu_lingqu, {1, 1}),
        Var("shengli_cishu", &SavedGame::achievements, &Achievements::shengli_cishu),
        Var("boss_cishu", &SavedGame::achievements, &Achievements::boss_cishu),
        Var("fuben_cishu", &SavedGame::achievements, &Achievements::fuben_cishu),
        Var("qianghua_chenggong_cishu", &SavedGame::achievements, &Achievements::qianghua_chenggong_cishu),
        Var("qianghua_shibai_cishu", &SavedGame::achievements, &Achievements::qianghua_shibai_cishu),
        Var("ronglian_cishu", &SavedGame::achievements, &Achievements::ronglian_cishu),
        Var("zhizhuang_cishu", &SavedGame::achievements, &Achievements::zhizhuang_cishu),
        Var("zhiyao_cishu", &SavedGame::achievements, &Achievements::zhiyao_cishu),
        Var("shengwang_leiji", &SavedGame::achievements, &Achievements::shengwang_leiji),
        Var(
            "filler", [](const GameState& s) -> const auto& { return s.filler; }),
    };
}

// Gives cell k a value of its kind that no other cell of that kind has (bools become true), so that the
// JSON shows it only if it reads this very variable. The backpack stays fully open, so that every slot shows.
void Fill(std::vector<Cell>& cells, const GameState& s) {
    // Cells are filled by position k. Strings become "v" plus k, bools become true, floats become
    // k+0.5, and other kinds become k%100+1. beibao_last is skipped so the backpack stays open to
    // slot 119.
    for (size_t k = 0; k < cells.size(); ++k) {
        std::visit(
            [&](auto* p) {
                using V = std::remove_pointer_t<decltype(p)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    *p = "v" + std::to_string(k);
                } else if constexpr (std::is_same_v<V, bool>) {
                    *p = true;
                } else if constexpr (std::is_same_v<V, float>) {
                    *p = static_cast<float>(k) + 0.5f;  // exact in a Single
                } else if (static_cast<const void*>(p) != &s.inventory.beibao_last) {
                    *p = static_cast<V>(k % 100 + 1);
                }
            },
            cells[k]);
    }
}

// Floats are widened to double because that is how the JSON holds numbers. Other kinds go in as
// they are.
json Expected(const Cell& c) {
    return std::visit(
        [](auto* p) -> json {
            using V = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<V, float>) {
                return static_cast<double>(*p);
            } else {
                return *p;
            }
        },
        c);
}

// Transfer visits every saved cell through the Collector. Each cell is then filled with a distinct
// value, the state is turned into JSON, and each cell must be found under its variable's name with
// the same value.
TEST(SavedVariables, EachSavedValueStandsInTheStateJsonUnderItsName) {
    Game game(std::make_unique<ScriptedRandom>(std::vector<double>{}), GameTimers());
    GameState& s = game.state;
    // With beibao_last at 119, Transfer also visits every backpack slot's rows.
    s.inventory.beibao_last = kBackpackSlots - 1;  // every backpack slot is saved
    Collector rows;
    save_rows::Transfer(s, rows);
    // More than 1000 cells guards against a walk that visited nothing, which would otherwise pass
    // trivially.
    ASSERT_GT(rows.cells.size(), 1000u);
    Fill(rows.cells, s);
    const json j = StateToJson(game);

    const std::vector<Variable> variables = SavedVariables();
    for (const Cell& cell : rows.cells) {
        json::json_pointer path;
        const Variable* owner = nullptr;
        // The first variable whose bytes contain the cell owns it, and its `locate` leaves the
        // JSON path in `path`.
        for (const Variable& v : variables) {
            if (v.locate(s, Address(cell), path)) {
                owner = &v;
                break;
            }
        }
        // On failure, the cell's byte offset within the state is printed so the unnamed field can
        // be found.
        ASSERT_NE(owner, nullptr) << "a saved value at byte "
                                  << static_cast<const char*>(Address(cell)) -
                                         reinterpret_cast<const char*>(&s)
                                  << " of the state belongs to no variable named here";
        ASSERT_TRUE(j.contains(path)) << path.to_string() << " is saved but not in the state JSON";
        EXPECT_EQ(j.at(path), Expected(cell)) << path.to_string();
    }
}

}  // namespace
}  // namespace mochuan
