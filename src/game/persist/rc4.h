// The save file's stream cipher. Enciphering and deciphering are the same operation.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace mochuan {

/// RC4 keyed once; every instance starts from a fresh key schedule with both indexes at 0.
class Rc4 {
  public:
    /// Runs the key schedule; the key's bytes repeat cyclically over the 256-entry key array.
    /// An empty key is a caller error and leaves the identity permutation.
    explicit Rc4(std::span<const uint8_t> key);

    /// XORs the next bytes of the key stream onto `data`, in place.
    void Apply(std::span<uint8_t> data);

  private:
    std::array<uint8_t, 256> s_{};
    uint8_t i_ = 0;
    uint8_t j_ = 0;
};

/// Enciphers or deciphers `data` in place under `key` (its bytes as given, e.g. "qorvatlenk").
void Rc4Apply(std::span<uint8_t> data, std::string_view key);

/// `Rc4(key).Apply(data)`: the key stream from its start onto `data`. The stream depends on the key alone, so
/// each thread keeps the last key's stream and only XORs it on: every save and load uses the same key.
void Rc4ApplyFromStart(std::span<uint8_t> data, std::span<const uint8_t> key);

}  // namespace mochuan
