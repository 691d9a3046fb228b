// The one source of chance. Rules draw through this interface only, so a game can be replayed from a seed
// and a test can state exactly which draws a rule consumes.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace mochuan {

/// Uniform draws in [0, 1).
class Random {
  public:
    virtual ~Random() = default;
    /// The next draw, uniform in [0, 1).
    virtual double next() = 0;
    /// How many draws have been taken so far.
    [[nodiscard]] uint64_t draws() const { return draws_; }
    /// Passes over the next `n` draws, as if they were taken and thrown away.
    virtual void skip(uint64_t n) {
        for (; n > 0; --n) next();
    }

  protected:
    uint64_t draws_ = 0;
};

/// A seeded generator: the same seed gives the same sequence of draws on every machine.
class SeededRandom final : public Random {
  public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}
    double next() override {
        ++draws_;
        // 53 random bits into [0, 1); std::uniform_real_distribution is not the same on every library.
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

  private:
    std::mt19937_64 engine_;
};

/// A small, fast generator (splitmix64) for draws that feed no rule, such as the save file's filler values.
class FastRandom final : public Random {
  public:
    explicit FastRandom(uint64_t seed) : state_(seed) {}
    double next() override {
        ++draws_;
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }
    /// The state only counts up by a constant step: n draws are passed over at once.
    void skip(uint64_t n) override {
        draws_ += n;
        state_ += n * 0x9e3779b97f4a7c15ULL;
    }

  private:
    uint64_t state_;
};

/// A seed taken once from the system at start-up; the game never re-seeds while it runs.
uint64_t SystemSeed();

/// A scripted list of draws for tests; running out is a test failure, reported by an exception.
class ScriptedRandom final : public Random {
  public:
    explicit ScriptedRandom(std::vector<double> draws) : script_(std::move(draws)) {}
    double next() override {
        if (draws_ >= script_.size()) throw std::out_of_range("scripted draws exhausted");
        return script_[draws_++];
    }
    /// Appends more draws to the script.
    void push(std::initializer_list<double> more) { script_.insert(script_.end(), more); }
    /// Draws not consumed yet.
    [[nodiscard]] size_t remaining() const { return script_.size() - draws_; }

  private:
    std::vector<double> script_;
};

}  // namespace mochuan
