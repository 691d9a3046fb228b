// One input for the save-file loader, shared by the libFuzzer target and the test that replays its corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "persist/gbk.h"
#include "persist/save_file.h"
#include "persist/save_text.h"

namespace mochuan::fuzz {

/// Feeds one input to the loader. The first byte picks the way in: even, the rest is a save.sv (enciphered);
/// odd, the rest is the deciphered code-page-936 text, so that the fuzzer reaches the row reader directly.
/// Returns the promise the loader broke, if any (crashes and sanitizer reports speak for themselves):
/// a failure has a one-line message; a file that loads saves again, and that text loads to the same text.
inline std::optional<std::string> RunLoadCase(const uint8_t* data, size_t size) {
    if (size == 0) return std::nullopt;
    const bool plain = (data[0] & 1) != 0;
    const std::span<const uint8_t> body(data + 1, size - 1);
    auto state = std::make_unique<GameState>();
    const PersistResult read =
        plain ? DecodePlainSaveText(body, *state) : DecodeSaveFile(body, "qorvatlenk", *state);
    if (!read.ok) {
        if (read.error.empty()) return "a failure without a message";
        if (read.error.find('\n') != std::string::npos) return "an error message of more than one line";
        return std::nullopt;
    }
    std::string text;
    if (const PersistResult w = WriteSaveText(*state, text); !w.ok)
        return "a loaded state does not save: " + w.error;
    if (const GbkBytes gbk = EncodeGbk(text); !gbk.ok)
        return "a loaded text does not encode again: " + gbk.error;
    auto again = std::make_unique<GameState>();
    if (const PersistResult r = ReadSaveText(text, *again); !r.ok)
        return "a saved text does not load: " + r.error;
    std::string text_again;
    if (!WriteSaveText(*again, text_again).ok || text_again != text)
        return "a second round trip changes the text";
    return std::nullopt;
}

}  // namespace mochuan::fuzz
