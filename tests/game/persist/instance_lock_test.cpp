#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "persist/instance_lock.h"
#include "persist_test_support.h"

namespace mochuan {
namespace {

using testing::ScratchDir;

// Tries the lock from a child process; returns the child's view: 0 acquired, 1 held elsewhere, 2 failed.
int StatusInAnotherProcess(const std::filesystem::path& save_dir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        InstanceLock lock(save_dir);
        _exit(lock.acquired() ? 0 : lock.status() == InstanceLock::Status::HeldElsewhere ? 1 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstanceLock, ASecondCopyIsRefusedUntilTheFirstEnds) {
    ScratchDir dir;
    const auto save_dir = dir.path() / "save";
    {
        InstanceLock first(save_dir);
        ASSERT_TRUE(first.acquired()) << first.error();
        EXPECT_TRUE(std::filesystem::exists(save_dir / InstanceLock::kFileName));
        EXPECT_EQ(StatusInAnotherProcess(save_dir), 1);

        InstanceLock second(save_dir);  // a second open of the lock file in this process
        EXPECT_EQ(second.status(), InstanceLock::Status::HeldElsewhere);
        EXPECT_EQ(second.error(), "程序已经运行!");
        EXPECT_STREQ(kAlreadyRunningTitle, "提示");
    }
    EXPECT_EQ(StatusInAnotherProcess(save_dir), 0);
    InstanceLock again(save_dir);
    EXPECT_TRUE(again.acquired());
}

TEST(InstanceLock, ReleaseAndMoveHandTheLockOn) {
    ScratchDir dir;
    InstanceLock first(dir.path());
    ASSERT_TRUE(first.acquired());
    InstanceLock moved(std::move(first));
    EXPECT_TRUE(moved.acquired());
    EXPECT_FALSE(
        first.acquired());  // NOLINT(bugprone-use-after-move): the moved-from state is part of the API
    EXPECT_EQ(StatusInAnotherProcess(dir.path()), 1);
    moved.release();
    EXPECT_EQ(moved.status(), InstanceLock::Status::Released);
    EXPECT_EQ(StatusInAnotherProcess(dir.path()), 0);
}

TEST(InstanceLock, LockedFolderDiffersFromAnUnusableOne) {
    ScratchDir dir;
    const auto not_a_folder = dir.path() / "file";
    std::ofstream(not_a_folder) << "x";
    InstanceLock lock(not_a_folder / "save");
    EXPECT_EQ(lock.status(), InstanceLock::Status::Failed);
    EXPECT_FALSE(lock.error().empty());
    EXPECT_NE(lock.error(), kAlreadyRunningText);
}

}  // namespace
}  // namespace mochuan
