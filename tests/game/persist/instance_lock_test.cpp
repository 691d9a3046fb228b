#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "persist/instance_lock.h"
#include "persist_test_support.h"
#include "sim/sim_fixture.h"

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

class SimFolderLock : public SimCommandsTest {
  protected:
    // Every file under `root` with its bytes.
    static std::map<std::string, std::string> FilesUnder(const fs::path& root) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path());
        }
        return files;
    }
};

// The simulator takes the save folder's lock as the window does: on a folder in use every command that reads
// or writes it is refused in one line, with exit code 1, and changes nothing, not even the leftovers of a
// crash. Once the folder is free the next command removes those.
TEST_F(SimFolderLock, EveryCommandOnAFolderInUseIsRefusedAndChangesNothing) {
    const std::string data = NewGame("held");
    const fs::path save = fs::path(data) / "save";
    fs::create_directories(save / "history");
    fs::copy_file(save / "save.sv", save / "history" / "20261201-000000.sv");
    std::ofstream(save / "save.sv.tmp") << "half a save";
    std::ofstream(save / "history" / "20261201-001000.sv.tmp") << "half a copy";
    const std::map<std::string, std::string> before = FilesUnder(data);
    {
        InstanceLock window(save);
        ASSERT_TRUE(window.acquired());
        for (const std::string& command : {
                 "new --gongfa 2 --data-dir " + data,
                 "inspect --data-dir " + data,
                 "script --data-dir " + data + " -",
                 "run --data-dir " + data + " --map 尚武村 --seconds 60",
                 "run --data-dir " + data + " --map 尚武村 --seconds 60 --seeds 2 --seed 1",
                 "maps --data-dir " + data + " --hours 0.01 --seeds 1",
                 "history --data-dir " + data,
                 "restore --data-dir " + data + " 20261201-000000.sv",
             }) {
            SCOPED_TRACE(command);
            const Outcome o = Sim(command, "Click Cmd_kaishiguaji\nadvance 60\n");
            EXPECT_EQ(o.exit_code, 1);
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(o.err, "mochuan-sim: the save folder " + save.string() +
                                 " is in use by the game or another mochuan-sim (程序已经运行!)\n");
        }
    }
    EXPECT_EQ(FilesUnder(data), before);

    const Outcome o = Sim("inspect --data-dir " + data);
    EXPECT_EQ(o.exit_code, 0) << o.err;
    EXPECT_FALSE(fs::exists(save / "save.sv.tmp"));
    EXPECT_FALSE(fs::exists(save / "history" / "20261201-001000.sv.tmp"));
    EXPECT_TRUE(fs::exists(save / "history" / "20261201-000000.sv"));

    // A folder that does not exist is neither locked nor made by a command that only reads one.
    const fs::path nowhere = dir_ / "nowhere";
    EXPECT_EQ(Sim("inspect --data-dir " + nowhere.string()).exit_code, 1);
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
}  // namespace mochuan
