#include "engine/random.h"

#include <bit>
#include <chrono>
#include <random>

namespace mochuan {
namespace {

// The 64-bit Mersenne Twister's constants.
constexpr size_t kN = 312;
constexpr size_t kM = 156;
constexpr uint64_t kMatrix = 0xb5026f5aa96619e9ULL;
constexpr uint64_t kUpper = 0xffffffff80000000ULL;
constexpr uint64_t kLower = 0x7fffffffULL;

inline uint64_t Mix(uint64_t word, uint64_t following, uint64_t far) {
    const uint64_t x = (word & kUpper) | (following & kLower);
    return far ^ (x >> 1) ^ ((0 - (x & 1)) & kMatrix);
}

// The next state from the last: three loops without a dependence shorter than the vector width.
inline void Twist(uint64_t* mt) {
    size_t i = 0;
    for (; i < kN - kM; ++i) mt[i] = Mix(mt[i], mt[i + 1], mt[i + kM]);
    for (; i < kN - 1; ++i) mt[i] = Mix(mt[i], mt[i + 1], mt[i + kM - kN]);
    mt[kN - 1] = Mix(mt[kN - 1], mt[0], mt[kM - 1]);
}

inline uint64_t Temper(uint64_t y) {
    y ^= (y >> 29) & 0x5555555555555555ULL;
    y ^= (y << 17) & 0x71d67fffeda60000ULL;
    y ^= (y << 37) & 0xfff7eee000000000ULL;
    return y ^ (y >> 43);
}

// The top 53 bits scaled into [0, 1), exactly; std::uniform_real_distribution is not the same on every
// library. The bits are turned into a double in two halves through the exponent field, which vector code
// can do where it has no instruction for 64-bit integers.
inline double Scaled(uint64_t y) {
    const uint64_t v = y >> 11;
    const double high = std::bit_cast<double>(0x4530000000000000ULL | (v >> 32)) - 0x1.0p84;
    const double low = std::bit_cast<double>(0x4330000000000000ULL | (v & 0xffffffffULL)) - 0x1.0p52;
    return (high + low) * 0x1.0p-53;
}

inline double SplitMix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(static_cast<int64_t>(z >> 11)) *
           0x1.0p-53;  // below 2^53: a signed conversion is exact
}

// The next state, and its draws. Machines with 256-bit vectors work out four words at a time; the draws are
// the same on every machine.
__attribute__((target_clones("avx2", "default"))) void NextBlock(uint64_t* state, double* block) {
    Twist(state);
    for (size_t i = 0; i < kN; ++i) block[i] = Scaled(Temper(state[i]));
}

constexpr uint64_t kGolden = 0x9e3779b97f4a7c15ULL;

}  // namespace

SeededRandom::SeededRandom(uint64_t seed) {
    static_assert(kStateWords == kN);
    state_[0] = seed;
    for (size_t i = 1; i < kN; ++i)
        state_[i] = 6364136223846793005ULL * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
}

void SeededRandom::refill() {
    NextBlock(state_.data(), block_.data());
    hand_out(block_.data(), block_.data() + kN);
}

void FastRandom::refill() {
    one_ = SplitMix(state_ += kGolden);
    hand_out(&one_, &one_ + 1);
}

void FastRandom::skip(uint64_t n) {
    // The block of one is always read at once, so nothing ahead is lost.
    count_taken(n);
    state_ += n * kGolden;
}

void FastRandom::take_keeping(uint64_t count, std::span<const uint8_t> places, double* kept) {
    for (const uint8_t place : places) *kept++ = SplitMix(state_ + (place + 1u) * kGolden);
    count_taken(count);
    state_ += count * kGolden;
}

uint64_t SystemSeed() {
    std::random_device device;
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<uint64_t>(device()) << 32) ^ device() ^ now;
}

void ScriptedRandom::push(std::initializer_list<double> more) {
    hand_out(nullptr, nullptr);  // the script may move
    script_.insert(script_.end(), more);
    const auto taken = static_cast<size_t>(draws());
    hand_out(script_.data() + taken, script_.data() + script_.size());
}

void ScriptedRandom::refill() {
    const auto taken = static_cast<size_t>(draws());
    if (taken >= script_.size()) throw std::out_of_range("scripted draws exhausted");
    hand_out(script_.data() + taken, script_.data() + script_.size());
}

}  // namespace mochuan
