/*
 * Checks that a save survives a crash or a full disk. The first test starts a helper process that
 * keeps saving, kills it with `SIGKILL` after a random delay, and requires `save.sv` to decipher
 * to one of the two known game texts and still load. The second test forks a child limited to 4
 * KiB files, whose save and backup must fail and clear the saving guard. The parent then finds the
 * old save and backup byte for byte, and no temporary file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "flow/lifecycle.h"
#include "helpers/persist_states.h"
#include "helpers/test_paths.h"
#include "persist/atomic_file.h"
#include "persist/gbk.h"
#include "persist/rc4.h"
#include "persist/save_file.h"
#include "persist_test_support.h"

namespace mochuan {
namespace {

using testing::GameIn;
using testing::ScratchDir;

// Serializes `s` to the plain save text that deciphered files are compared with. A failed write
// becomes a test failure.
std::string PlainText(const GameState& s) {
    std::string text;
    EXPECT_TRUE(WriteSaveText(s, text).ok);
    return text;
}

// The deciphered text of a save file, or empty when it does not decode.
std::string FileText(const std::filesystem::path& p) {
    FileBytes f = ReadWholeFile(p);
    if (!f.ok) return {};
    // RC4 is its own inverse, so applying it to the file bytes deciphers them in place before GBK
    // is turned back into UTF-8.
    Rc4Apply(f.bytes, "qorvatlenk");
    return DecodeGbk(f.bytes).utf8;
}

// Starts the save-loop helper and waits until its first save is complete.
pid_t StartSaveLoop(const std::filesystem::path& data_dir) {
    // The helper's stdout becomes the pipe's write end. The parent blocks on one byte, which the
    // helper writes once its first save is done.
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(MOCHUAN_SAVE_LOOP_PATH, MOCHUAN_SAVE_LOOP_PATH, data_dir.c_str(),
                static_cast<char*>(nullptr));
        // `_exit` keeps a failed exec from running the test process's exit handlers in the child.
        _exit(127);
    }
    ::close(fds[1]);
    char ready = 0;
    const ssize_t n = ::read(fds[0], &ready, 1);
    ::close(fds[0]);
    EXPECT_EQ(n, 1) << "the helper did not report its first save";
    return pid;
}

TEST(CrashSafety, KillingASavingProcessLeavesTheOldOrTheNewGame) {
    ScratchDir dir;
    auto game = GameIn(dir.path());
    GameState a, b;
    testing_states::SaveLoopGames(a, b);
    const std::string text_a = PlainText(a), text_b = PlainText(b);
    game->state = a;
    ASSERT_TRUE(SaveGame(*game).ok);

    // A fixed seed makes the kill delays, 0 to 25 ms, the same on every run.
    std::mt19937 pick(77);
    std::uniform_int_distribution<int> delay_us(0, 25000);
    int seen_a = 0, seen_b = 0;
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t pid = StartSaveLoop(dir.path());
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(pick)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Signal termination proves the kill hit a helper that was still saving.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the helper ended by itself";

        const std::string text = FileText(SaveFilePath(*game));
        ASSERT_TRUE(text == text_a || text == text_b) << "round " << round << ": save.sv is neither game";
        (text == text_a ? seen_a : seen_b) += 1;
        auto loaded = GameIn(dir.path());
        const PersistResult r = LoadGame(*loaded);
        ASSERT_TRUE(r.ok) << "round " << round << ": " << r.error;
        ASSERT_FALSE(r.file_missing) << "round " << round;
    }
    // Both outcomes must occur, so that kills landed both before and after a new save took its
    // name.
    EXPECT_GT(seen_a, 0);
    EXPECT_GT(seen_b, 0);
    // A temporary file left by a killed save does not stand in the way of the next one.
    EXPECT_TRUE(SaveGame(*game).ok);
    // The file name with `.tmp` appended is where a killed save's leftover would be.
    std::filesystem::path temp = SaveFilePath(*game);
    temp += ".tmp";
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST(CrashSafety, AFullDiskFailsTheSaveAndTheBackupAndKeepsTheOldFiles) {
    ScratchDir dir;
    auto game = GameIn(dir.path());
    testing_states::NewCharacter(game->state, 1, 1);
    ASSERT_TRUE(SaveGame(*game).ok);
    ASSERT_TRUE(BackupSaveFile(*game).ok);
    const std::vector<uint8_t> old_save = ReadWholeFile(SaveFilePath(*game)).bytes;
    const std::vector<uint8_t> old_backup = ReadWholeFile(BackupFilePath(*game)).bytes;

    // Forks so that the file-size limit and the ignored signal apply only to the child.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Files may grow to 4 KiB: the save needs far more. Without SIGXFSZ the write fails with EFBIG.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
        testing_states::StockedGame(game->state, 2, 3);
        const PersistResult save = SaveGame(*game);
        // The backup reads the old (small enough to read, too big to write again) save.sv.
        const PersistResult backup = BackupSaveFile(*game);
        // Each failed expectation sets one bit. For example, a failed save that left
        // `cundang_zhong` set exits with 4.
        _exit((save.ok ? 1 : 0) | (backup.ok ? 2 : 0) | (game->state.session.cundang_zhong ? 4 : 0));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the save claimed success, 2: the backup did, 4: the guard stayed set";
    EXPECT_EQ(ReadWholeFile(SaveFilePath(*game)).bytes, old_save);
    EXPECT_EQ(ReadWholeFile(BackupFilePath(*game)).bytes, old_backup);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(game->save_dir()))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    // The side record of the first save stands beside them.
    const std::string record = SideRecordPath(game->save_dir(), SaveFingerprint(old_save)).filename();
    EXPECT_EQ(names, (std::vector<std::string>{"save.sv", record, "备份.sv"})) << "no temporary file is left";
    auto loaded = GameIn(dir.path());
    EXPECT_TRUE(LoadGame(*loaded).ok);
}

}  // namespace
}  // namespace mochuan
