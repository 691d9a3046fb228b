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

// One overwrite of a filler cell with a current value: a character field, a derived statistic, or an
// idle-potion count.
struct FillerCopy {
    uint8_t cell;
    float Character::*field;
    float DerivedStats::*stat;
    int8_t potion;  // guajiyao_count index when `field` and `stat` are null
};

constexpr FillerCopy Of(uint8_t cell, float Character::*field) {
    return {cell, field, nullptr, -1};
}
constexpr FillerCopy Of(uint8_t cell, float DerivedStats::*stat) {
    return {cell, nullptr, stat, -1};
}
constexpr FillerCopy Potion(uint8_t cell, int8_t k) {
    return {cell, nullptr, nullptr, k};
}

// The value a copy writes.
float CopiedValue(const GameState& s, const FillerCopy& copy) {
    if (copy.field != nullptr) return s.character.*copy.field;
    if (copy.stat != nullptr) return s.stats.*copy.stat;
    return s.inventory.guajiyao_count[static_cast<size_t>(copy.potion)];
}

// The copies after the random refresh, in order; a later copy into the same cell wins (27, 62, 65).
constexpr auto kFillerCopies = std::to_array<FillerCopy>({
    Of(30, &Character::dengji),
    Of(31, &Character::dengji),
    Of(32, &Character::dengji),
    Of(33, &Character::dengji),
    Of(34, &Character::dengji),
    Of(35, &Character::dengji),
    Of(36, &Character::jingyan_now),
    Of(37, &Character::jingyan_now),
    Of(38, &Character::jingyan_now),
    Of(39, &Character::jingyan_now),
    Of(40, &Character::jingyan_now),
    Of(2, &Character::zhaojia),
    Of(21, &Character::shengming_now),
    Of(12, &Character::zhaojia),
    Of(22, &Character::zhaojia),
    Of(27, &Character::zhaojia),
    Of(28, &Character::zhaojia),
    Of(15, &Character::neili),
    Of(16, &Character::neili),
    Of(25, &Character::neili),
    Of(3, &Character::neili),
    Of(7, &Character::neili),
    Of(65, &Character::neili),
    Of(62, &Character::tizhi),
    Of(52, &Character::tizhi),
    Of(58, &Character::tizhi),
    Of(59, &Character::tizhi),
    Of(61, &Character::tizhi),
    Of(70, &Character::tizhi),
    Of(1, &Character::minjie),
    Of(0, &Character::minjie),
    Of(4, &Character::minjie),
    Of(5, &Character::ronglianzhi),
    Of(6, &Character::shengming_now),
    Of(10, &DerivedStats::waifang),
    Of(9, &Character::shengwang),
    Potion(11, 2),
    Of(14, &DerivedStats::pugong),
    Potion(18, 1),
    Potion(19, 2),
    Potion(20, 2),
    Potion(23, 1),
    Of(24, &Character::minjie),
    Of(26, &DerivedStats::pugong),
    Of(27, &DerivedStats::pugong),
    Of(29, &DerivedStats::neifang),
    Of(41, &DerivedStats::waifang),
    Potion(42, 0),
    Of(43, &Character::shengming_now),
    Of(45, &DerivedStats::waigong),
    Potion(47, 0),
    Potion(49, 1),
    Potion(50, 3),
    Of(54, &DerivedStats::neifang),
    Of(53, &Character::shengwang),
    Potion(55, 0),
    Potion(56, 0),
    Of(57, &Character::zhaojia),
    Potion(60, 3),
    Of(63, &Character::tili_now),
    Of(62, &Character::shengming_now),
    Of(65, &Character::tili_now),
    Of(66, &Character::minjie),
    Of(67, &Character::tili_now),
    Of(68, &Character::minjie),
    Of(69, &DerivedStats::neigong),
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
    ((s.filler[kLastCopies[K].cell] = CopiedValue(s, kLastCopies[K])), ...);
}

// Cell k takes the k-th of 71 draws, then the copies overwrite most cells with current values. The cells left
// random are drawn when the state is next looked at (`SettleFillers`): a run of refreshes between two looks
// leaves only the last one's draws to be seen.

}  // namespace

void RefreshFillers(Game& game) {
    ++game.filler_refreshes_due;
    CopyIntoFillers(game.state, std::make_index_sequence<kLastCopies.size()>());
}

SecondDuties CountSecond(Session& session) {
    SecondDuties due;
    due.save = session.autosave_ticks == kAutosaveTick;
    ++session.autosave_ticks;
    if (session.autosave_ticks == kBackupTick) {
        due.backup = true;
        session.autosave_ticks = 0;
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

bool SaveOrLoadInProgress(const Session& session) {
    return session.cundang_zhong || session.dudang_zhong;
}

}  // namespace mochuan
