// Code page 936 at the edge of the save file. Inside the game all text is UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mochuan {

/// The bytes of a text in code page 936, or the reason it has none.
struct GbkBytes {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;
};

/// A text decoded from code page 936, or the reason it could not be.
struct GbkText {
    bool ok = false;
    std::string utf8;
    std::string error;
};

/// Encodes UTF-8 text as GBK. A character GBK lacks, or text that is not UTF-8, is an error, never a '?'.
GbkBytes EncodeGbk(std::string_view utf8);

/// Decodes a whole GBK buffer to UTF-8. An invalid sequence or a lead byte cut off at the end is an error
/// that names the byte offset.
GbkText DecodeGbk(std::span<const uint8_t> bytes);

}  // namespace mochuan
