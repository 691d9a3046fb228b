// libFuzzer target over the save-file loader (the enciphered file and the plain text) and the side files.
#include <cstdio>
#include <cstdlib>

#include "load_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto broken = mochuan::fuzz::RunLoadCase(data, size)) {
        std::fprintf(stderr, "loader promise broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
