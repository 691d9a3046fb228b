// Where the programs and data that the tests run or read are. They are absolute paths of this clone, defined
// in a small file that tests/CMakeLists.txt generates, so that the test files compile the same in every clone
// and ccache serves them to another clone.
#pragma once

namespace mochuan::testing::paths {
extern const char* const kSaveLoopProgram;
extern const char* const kFuzzCorpus;
extern const char* const kTestData;
extern const char* const kAppProgram;  // the window tests' program only: the game, `mochuan`
}  // namespace mochuan::testing::paths

#define MOCHUAN_SAVE_LOOP_PATH (::mochuan::testing::paths::kSaveLoopProgram)
#define MOCHUAN_FUZZ_CORPUS (::mochuan::testing::paths::kFuzzCorpus)
#define MOCHUAN_TEST_DATA (::mochuan::testing::paths::kTestData)
#define MOCHUAN_APP_PATH (::mochuan::testing::paths::kAppProgram)
