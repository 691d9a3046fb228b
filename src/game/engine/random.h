// The one source of chance. Rules draw through this interface only, so a game can be replayed from a seed
// and a test can state exactly which draws a rule consumes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace mochuan {

/// Uniform draws in [0, 1). A source hands out its draws from a block it fills ahead, so that a draw is a
/// read and not a call: the fights take a few million a game day.
class Random {
  public:
    Random() = default;
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;
    virtual ~Random() = default;

    /// The next draw, uniform in [0, 1).
    double next() {
        if (next_ == end_) [[unlikely]]
            refill();
        return *next_++;
    }
    /// How many draws have been taken so far.
    [[nodiscard]] uint64_t draws() const { return taken_ + static_cast<uint64_t>(next_ - begin_); }
    /// Passes over the next `n` draws, as if they were taken and thrown away.
    virtual void skip(uint64_t n) {
        while (n > 0) {
            if (next_ == end_) refill();
            const auto left = static_cast<uint64_t>(end_ - next_);
            const uint64_t k = n < left ? n : left;
            next_ += k;
            n -= k;
        }
    }

    /// Takes the next `count` draws and keeps in `kept` those at `places` (rising, each below `count`): the
    /// once-a-second filler refresh reads a few of its 71 draws.
    virtual void take_keeping(uint64_t count, std::span<const uint8_t> places, double* kept) {
        uint64_t taken = 0;
        for (const uint8_t place : places) {
            skip(place - taken);
            *kept++ = next();
            taken = place + 1u;
        }
        skip(count - taken);
    }

  protected:
    /// Makes at least one draw ready, by `hand_out`, or throws when there is none.
    virtual void refill() = 0;
    /// The draws of [first, last) come next; those of the block before count as taken, up to where they
    /// were read.
    void hand_out(const double* first, const double* last) {
        taken_ += static_cast<uint64_t>(next_ - begin_);
        begin_ = next_ = first;
        end_ = last;
    }
    /// Counts `n` draws as taken without reading them (a source that can jump over draws).
    void count_taken(uint64_t n) { taken_ += n; }

  private:
    const double* begin_ = nullptr;
    const double* next_ = nullptr;
    const double* end_ = nullptr;
    uint64_t taken_ = 0;  // draws taken before `begin_`
};

/// A seeded generator: the same seed gives the same sequence of draws on every machine. The sequence is the
/// 64-bit Mersenne Twister's (std::mt19937_64), each output's top 53 bits scaled into [0, 1); it is worked
/// out here a whole state at a time, which the compiler turns into vector code.
class SeededRandom final : public Random {
  public:
    explicit SeededRandom(uint64_t seed);

  private:
    void refill() override;

    static constexpr size_t kStateWords = 312;
    std::array<uint64_t, kStateWords> state_;
    std::array<double, kStateWords> block_;
};

/// A small, fast generator (splitmix64) for draws that feed no rule, such as the save file's filler values.
/// Its state only counts up by a constant step, so it jumps over draws at once.
class FastRandom final : public Random {
  public:
    explicit FastRandom(uint64_t seed) : state_(seed) {}
    void skip(uint64_t n) override;
    void take_keeping(uint64_t count, std::span<const uint8_t> places, double* kept) override;

  private:
    void refill() override;

    uint64_t state_;
    double one_ = 0;  // the filler refresh reads a few draws far apart: no block ahead
};

/// A seed taken once from the system at start-up; the game never re-seeds while it runs.
uint64_t SystemSeed();

/// A scripted list of draws for tests; running out is a test failure, reported by an exception.
class ScriptedRandom final : public Random {
  public:
    explicit ScriptedRandom(std::vector<double> draws) : script_(std::move(draws)) {}
    /// Appends more draws to the script.
    void push(std::initializer_list<double> more);
    /// Draws not consumed yet.
    [[nodiscard]] size_t remaining() const { return script_.size() - draws(); }

  private:
    void refill() override;

    std::vector<double> script_;
};

}  // namespace mochuan
