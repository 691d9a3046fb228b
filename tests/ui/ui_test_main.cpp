// The main of mochuan_ui_tests: `mochuan_ui_tests CLASS [QtTest options]` runs the tests of one class.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ui_test_registry.h"

namespace mochuan::testing {
namespace {

std::map<std::string, UiTestMain>& Registry() {
    static std::map<std::string, UiTestMain> registry;
    return registry;
}

}  // namespace

bool RegisterUiTest(const char* name, UiTestMain run) {
    return Registry().emplace(name, run).second;
}

}  // namespace mochuan::testing

int main(int argc, char** argv) {
    const auto& registry = mochuan::testing::Registry();
    const auto found = argc > 1 ? registry.find(argv[1]) : registry.end();
    if (found == registry.end()) {
        std::fprintf(stderr, "usage: %s CLASS [QtTest options]; the classes:\n", argv[0]);
        for (const auto& [name, run] : registry) std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The class's main sees the program's name and the options after the class's name.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    return found->second(argc - 1, args.data());
}
