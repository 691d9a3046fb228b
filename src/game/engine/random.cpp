#include "engine/random.h"

#include <chrono>

namespace mochuan {

uint64_t SystemSeed() {
    std::random_device device;
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<uint64_t>(device()) << 32) ^ device() ^ now;
}

}  // namespace mochuan
