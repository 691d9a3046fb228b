// The tests of mochuan_tests save through a disk layer that skips fsync: a save flushes its files and folders
// to the disk several times, and one test of the save history alone made over a thousand flushes. Only the
// suites that test what survives a crash or a cut of the power flush as the game does.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "persist/file_layer.h"

namespace mochuan {
namespace {

const std::set<std::string> kDurableSuites = {"CrashSafety", "PowerCut"};

class NoFsync : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo& test) override {
        if (!kDurableSuites.contains(test.test_suite_name()))
            scope_ = std::make_unique<ScopedFileLayer>(disk_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { scope_.reset(); }

  private:
    DiskFiles disk_{false};
    std::unique_ptr<ScopedFileLayer> scope_;
};

// Before main: gtest_main is the tests' main. The listeners own what they are given.
[[maybe_unused]] const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new NoFsync);
    return true;
}();

}  // namespace
}  // namespace mochuan
