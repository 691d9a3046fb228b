// A list of samples, oldest first, that new samples join at the back while the oldest leave at the front.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace mochuan {

/// Holds its items in order like a vector, but `drop_front` moves nothing at once: the places of dropped
/// items are reclaimed in one move when they are as many as the items kept, so a log that drops one sample a
/// minute moves about one sample a minute, not the whole day it keeps. Copies hold only the kept items.
template <class T>
class SampleQueue {
  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SampleQueue() = default;
    SampleQueue(const SampleQueue& other) : items_(other.begin(), other.end()) {}
    SampleQueue(SampleQueue&& other) noexcept
        : items_(std::move(other.items_)), first_(std::exchange(other.first_, 0)) {}
    SampleQueue& operator=(const SampleQueue& other) {
        if (this != &other) {
            items_.assign(other.begin(), other.end());
            first_ = 0;
        }
        return *this;
    }
    SampleQueue& operator=(SampleQueue&& other) noexcept {
        if (this == &other) return *this;
        items_ = std::move(other.items_);
        first_ = std::exchange(other.first_, 0);
        other.items_.clear();
        return *this;
    }
    ~SampleQueue() = default;

    [[nodiscard]] iterator begin() { return items_.data() + first_; }
    [[nodiscard]] iterator end() { return items_.data() + items_.size(); }
    [[nodiscard]] const_iterator begin() const { return items_.data() + first_; }
    [[nodiscard]] const_iterator end() const { return items_.data() + items_.size(); }
    [[nodiscard]] size_t size() const { return items_.size() - first_; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] T& operator[](size_t i) { return items_[first_ + i]; }
    [[nodiscard]] const T& operator[](size_t i) const { return items_[first_ + i]; }
    [[nodiscard]] T& front() { return items_[first_]; }
    [[nodiscard]] const T& front() const { return items_[first_]; }
    [[nodiscard]] T& back() { return items_.back(); }
    [[nodiscard]] const T& back() const { return items_.back(); }

    void push_back(const T& item) { items_.push_back(item); }
    void pop_back() {
        items_.pop_back();
        if (items_.size() == first_) clear();
    }
    void clear() {
        items_.clear();
        first_ = 0;
    }

    /// Drops the `n` oldest items (all of them when there are fewer).
    void drop_front(size_t n) {
        first_ += n < size() ? n : size();
        if (first_ >= size()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(first_));
            first_ = 0;
        }
    }

  private:
    std::vector<T> items_;
    size_t first_ = 0;  // the items before it are dropped
};

}  // namespace mochuan
