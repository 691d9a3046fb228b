/*
 * RC4 in two forms: an Rc4 object keeps its permutation and indexes, so successive Apply calls
 * continue one key stream, while Rc4ApplyFromStart always XORs the stream from its first byte,
 * reusing bytes kept per thread.
 */
#include "persist/rc4.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace mochuan {

Rc4::Rc4(std::span<const uint8_t> key) {
    for (size_t n = 0; n < s_.size(); ++n) s_[n] = static_cast<uint8_t>(n);
    // With an empty key the modulo below would divide by zero, so the schedule is skipped.
    if (key.empty()) return;
    uint8_t j = 0;
    for (size_t n = 0; n < s_.size(); ++n) {
        j = static_cast<uint8_t>(j + s_[n] + key[n % key.size()]);
        std::swap(s_[n], s_[j]);
    }
}

void Rc4::Apply(std::span<uint8_t> data) {
    for (uint8_t& byte : data) {
        i_ = static_cast<uint8_t>(i_ + 1);
        j_ = static_cast<uint8_t>(j_ + s_[i_]);
        std::swap(s_[i_], s_[j_]);
        byte ^= s_[static_cast<uint8_t>(s_[i_] + s_[j_])];
    }
}

void Rc4Apply(std::span<uint8_t> data, std::string_view key) {
    Rc4 cipher(std::span(reinterpret_cast<const uint8_t*>(key.data()), key.size()));
    cipher.Apply(data);
}

void Rc4ApplyFromStart(std::span<uint8_t> data, std::span<const uint8_t> key) {
    struct Kept {
        std::vector<uint8_t> key;
        std::optional<Rc4> cipher;  // where the kept stream ends
        std::vector<uint8_t> stream;
    };
    thread_local Kept kept;
    // A different key restarts the cipher and drops the kept bytes; the same key reuses them.
    if (!kept.cipher || !std::ranges::equal(kept.key, key)) {
        kept.key.assign(key.begin(), key.end());
        kept.cipher.emplace(key);
        kept.stream.clear();
    }
    // Only the missing tail is generated: with 100 bytes kept, a 150-byte call runs the cipher for
    // bytes 100 to 149 only.
    if (kept.stream.size() < data.size()) {
        const size_t had = kept.stream.size();
        kept.stream.resize(data.size(), 0);
        kept.cipher->Apply(std::span(kept.stream).subspan(had));
    }
    uint8_t* __restrict out = data.data();
    const uint8_t* __restrict stream = kept.stream.data();
    for (size_t k = 0; k < data.size(); ++k) out[k] ^= stream[k];
}

}  // namespace mochuan
