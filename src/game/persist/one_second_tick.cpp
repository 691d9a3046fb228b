#include "persist/one_second_tick.h"

#include <array>
#include <utility>

#include "engine/game.h"

namespace mochuan {
namespace {

constexpr int16_t kAutosaveTick = 29;  // `autosave_ticks` before the increment that saves
constexpr int16_t kBackupTick = 60;
constexpr double kFillerScale = 10000000.0;
constexpr size_t kCells = kFillerCount;

// One overwrite of a filler cell with a current value: a character field, or an idle-potion count.
struct FillerCopy {
    uint8_t cell;
    float GameState::*field;
    int8_t potion;  // guajiyao_count index when `field` is null
};

constexpr FillerCopy Of(uint8_t cell, float GameState::*field) {
    return {cell, field, -1};
}
constexpr FillerCopy Potion(uint8_t cell, int8_t k) {
    return {cell, nullptr, k};
}

// The copies after the random refresh, in order; a later copy into the same cell wins (27, 62, 65).
constexpr auto kFillerCopies = std::to_array<FillerCopy>({
    Of(30, &GameState::dengji),
    Of(31, &GameState::dengji),
    Of(32, &GameState::dengji),
    Of(33, &GameState::dengji),
    Of(34, &GameState::dengji),
    Of(35, &GameState::dengji),
    Of(36, &GameState::jingyan_now),
    Of(37, &GameState::jingyan_now),
    Of(38, &GameState::jingyan_now),
    Of(39, &GameState::jingyan_now),
    Of(40, &GameState::jingyan_now),
    Of(2, &GameState::zhaojia),
    Of(21, &GameState::shengming_now),
    Of(12, &GameState::zhaojia),
    Of(22, &GameState::zhaojia),
    Of(27, &GameState::zhaojia),
    Of(28, &GameState::zhaojia),
    Of(15, &GameState::neili),
    Of(16, &GameState::neili),
    Of(25, &GameState::neili),
    Of(3, &GameState::neili),
    Of(7, &GameState::neili),
    Of(65, &GameState::neili),
    Of(62, &GameState::tizhi),
    Of(52, &GameState::tizhi),
    Of(58, &GameState::tizhi),
    Of(59, &GameState::tizhi),
    Of(61, &GameState::tizhi),
    Of(70, &GameState::tizhi),
    Of(1, &GameState::minjie),
    Of(0, &GameState::minjie),
    Of(4, &GameState::minjie),
    Of(5, &GameState::ronglianzhi),
    Of(6, &GameState::shengming_now),
    Of(10, &GameState::waifang),
    Of(9, &GameState::shengwang),
    Potion(11, 2),
    Of(14, &GameState::pugong),
    Potion(18, 1),
    Potion(19, 2),
    Potion(20, 2),
    Potion(23, 1),
    Of(24, &GameState::minjie),
    Of(26, &GameState::pugong),
    Of(27, &GameState::pugong),
    Of(29, &GameState::neifang),
    Of(41, &GameState::waifang),
    Potion(42, 0),
    Of(43, &GameState::shengming_now),
    Of(45, &GameState::waigong),
    Potion(47, 0),
    Potion(49, 1),
    Potion(50, 3),
    Of(54, &GameState::neifang),
    Of(53, &GameState::shengwang),
    Potion(55, 0),
    Potion(56, 0),
    Of(57, &GameState::zhaojia),
    Potion(60, 3),
    Of(63, &GameState::tili_now),
    Of(62, &GameState::shengming_now),
    Of(65, &GameState::tili_now),
    Of(66, &GameState::minjie),
    Of(67, &GameState::tili_now),
    Of(68, &GameState::minjie),
    Of(69, &GameState::neigong),
});

// Whether copy k is the last into its cell: the earlier ones are overwritten within the same refresh.
constexpr bool LastIntoItsCell(size_t k) {
    for (size_t later = k + 1; later < kFillerCopies.size(); ++later) {
        if (kFillerCopies[later].cell == kFillerCopies[k].cell) return false;
    }
    return true;
}

constexpr size_t CountLastCopies() {
    size_t n = 0;
    for (size_t k = 0; k < kFillerCopies.size(); ++k) n += LastIntoItsCell(k);
    return n;
}

// The copies that stay, one a cell.
constexpr auto kLastCopies = [] {
    std::array<FillerCopy, CountLastCopies()> out{};
    size_t n = 0;
    for (size_t k = 0; k < kFillerCopies.size(); ++k) {
        if (LastIntoItsCell(k)) out[n++] = kFillerCopies[k];
    }
    return out;
}();

// The cells that no copy overwrites, in order: only their random values are ever seen.
constexpr size_t CountRandomCells() {
    size_t n = kCells;
    for (size_t cell = 0; cell < kCells; ++cell) {
        for (const FillerCopy& copy : kFillerCopies) {
            if (copy.cell == cell) {
                --n;
                break;
            }
        }
    }
    return n;
}

constexpr auto kRandomCells = [] {
    std::array<uint8_t, CountRandomCells()> out{};
    size_t n = 0;
    for (size_t cell = 0; cell < kCells; ++cell) {
        bool copied = false;
        for (const FillerCopy& copy : kFillerCopies) copied = copied || copy.cell == cell;
        if (!copied) out[n++] = static_cast<uint8_t>(cell);
    }
    return out;
}();

// The copies that stay, unrolled: each is one load and one store.
template <size_t... K>
void CopyIntoFillers(GameState& s, std::index_sequence<K...>) {
    ((s.filler[kLastCopies[K].cell] = kLastCopies[K].field != nullptr
                                          ? s.*(kLastCopies[K].field)
                                          : s.guajiyao_count[static_cast<size_t>(kLastCopies[K].potion)]),
     ...);
}

void ApplyFloors(GameState& s) {
    bool changed = false;
    for (float* value : {&s.jinbi, &s.yuanbao, &s.dengji, &s.jingyan_now}) {
        if (*value < 1) {
            *value = kFloorValue;
            changed = true;
        }
    }
    if (changed) s.touch(dirty::kStats);
}

// Cell k takes the k-th of 71 draws, then the copies overwrite most cells with current values. The cells left
// random are drawn when the state is next looked at (`SettleFillers`): a run of refreshes between two looks
// leaves only the last one's draws to be seen.
void RefreshFillers(Game& game) {
    ++game.filler_refreshes_due;
    CopyIntoFillers(game.state, std::make_index_sequence<kLastCopies.size()>());
}

void RunPotionCooldown(GameState& s) {
    if (!s.chiyao_lengque) return;
    ++s.chiyao_ticks;
    if (s.chiyao_ticks >= kPotionCooldownTicks) {
        s.chiyao_lengque = false;
        s.chiyao_ticks = 0;
    }
    s.touch(dirty::kBackpack);  // the cooldown line under the slot drunk from
}

}  // namespace

SecondDuties OneSecondChores(Game& game) {
    GameState& s = game.state;
    ApplyFloors(s);
    RefreshFillers(game);
    RunPotionCooldown(s);

    SecondDuties due;
    due.save = s.autosave_ticks == kAutosaveTick;
    ++s.autosave_ticks;
    if (s.autosave_ticks == kBackupTick) {
        due.backup = true;
        s.autosave_ticks = 0;
    }
    return due;
}

void SettleFillers(Game& game) {
    const uint64_t due = game.filler_refreshes_due;
    if (due == 0) return;
    game.filler_refreshes_due = 0;
    Random& rng = game.filler_rng();
    rng.skip((due - 1) * kCells);
    std::array<double, kRandomCells.size()> drawn;
    rng.take_keeping(kCells, kRandomCells, drawn.data());
    for (size_t k = 0; k < kRandomCells.size(); ++k)
        game.state.filler[kRandomCells[k]] = static_cast<float>(drawn[k] * kFillerScale);
}

bool SaveOrLoadInProgress(const GameState& s) {
    return s.cundang_zhong || s.dudang_zhong;
}

}  // namespace mochuan
