// The power-cut test runs on a file layer in memory and trusts the real one to flush what it is told to. This
// test watches the real layer: fsync, fdatasync, rename, unlink and mkdir are interposed in the test program
// (each passes the call on to the C library), and while a watch runs every call is written down with the path
// it concerns, a descriptor's by /proc/self/fd. Saves, a backup and a history that thins, through
// DiskFiles(true), must flush each file before it takes its name and each folder after a name in it changed.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "flow/history_flow.h"
#include "flow/lifecycle.h"
#include "flow/saved_start.h"
#include "persist/file_layer.h"
#include "persist/save_file.h"
#include "persist/save_history.h"
#include "persist_test_support.h"

namespace mochuan::testing {

/// One watched call: a flush of `path`, or a change of the names `path` (and `to`).
struct DiskCall {
    enum class Kind { Flush, Rename, Unlink, MakeDir };
    Kind kind;
    std::string path;
    std::string to;
};

/// The calls of the watch under way; none is written down without one.
std::vector<DiskCall>* disk_watch = nullptr;

template <class Function>
Function NextDefinition(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

inline std::string PathOfDescriptor(int fd) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    char target[4096];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
    return n < 0 ? link : std::string(target, static_cast<size_t>(n));
}

inline void Watch(DiskCall::Kind kind, std::string path, std::string to = {}) {
    if (disk_watch != nullptr) disk_watch->push_back({kind, std::move(path), std::move(to)});
}

}  // namespace mochuan::testing

extern "C" int fsync(int fd) {
    static const auto next = mochuan::testing::NextDefinition<int (*)(int)>("fsync");
    mochuan::testing::Watch(mochuan::testing::DiskCall::Kind::Flush, mochuan::testing::PathOfDescriptor(fd));
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto next = mochuan::testing::NextDefinition<int (*)(int)>("fdatasync");
    mochuan::testing::Watch(mochuan::testing::DiskCall::Kind::Flush, mochuan::testing::PathOfDescriptor(fd));
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = mochuan::testing::NextDefinition<int (*)(const char*, const char*)>("rename");
    mochuan::testing::Watch(mochuan::testing::DiskCall::Kind::Rename, from, to);
    return next(from, to);
}

extern "C" int unlink(const char* path) noexcept {
    static const auto next = mochuan::testing::NextDefinition<int (*)(const char*)>("unlink");
    mochuan::testing::Watch(mochuan::testing::DiskCall::Kind::Unlink, path);
    return next(path);
}

extern "C" int mkdir(const char* path, mode_t mode) noexcept {
    static const auto next = mochuan::testing::NextDefinition<int (*)(const char*, mode_t)>("mkdir");
    mochuan::testing::Watch(mochuan::testing::DiskCall::Kind::MakeDir, path);
    return next(path, mode);
}

namespace mochuan {
namespace {

using testing::DiskCall;

std::string Canonical(const std::filesystem::path& path) {
    return std::filesystem::weakly_canonical(path).string();
}

// Whether `calls` flush `path` between `from` and `to`.
bool FlushedBetween(const std::vector<DiskCall>& calls, size_t from, size_t to, const std::string& path) {
    for (size_t i = from; i < to; ++i) {
        if (calls[i].kind == DiskCall::Kind::Flush && Canonical(calls[i].path) == path) return true;
    }
    return false;
}

TEST(DiskFlush, EveryFileIsFlushedBeforeItsNameAndEveryFolderAfterItsNamesChange) {
    testing::ScratchDir dir;
    const std::filesystem::path data = dir.path() / "data";
    int64_t clock = 1'800'000'000;
    GameSettings settings;
    settings.data_dir = data;
    settings.wall_clock = [&clock] { return clock; };
    auto game = MakeGame(std::make_unique<SeededRandom>(5), settings);
    DiskFiles disk(true);
    ScopedFileLayer layer(disk);

    std::vector<DiskCall> calls;
    testing::disk_watch = &calls;
    // A new character in a folder that does not exist yet, and a first copy in a history that does not
    // either.
    ASSERT_TRUE(NewGame(*game, 2));
    ASSERT_TRUE(KeepCurrentGameInHistory(*game));
    // Eight days on: a save, the minute's backup and a copy that drops the first; then the start of a game
    // that finds what a crash left half-written.
    clock += 8 * 24 * 3600;
    game->state.character.jinbi += 1;
    ASSERT_TRUE(SaveGame(*game));
    ASSERT_TRUE(BackupSaveFile(*game));
    ASSERT_TRUE(KeepHistory(*game));
    testing::disk_watch = nullptr;
    ASSERT_EQ(ListHistoryNames(*game).size(), 1u) << "the history thinned";
    std::ofstream(game->save_dir() / "save.sv.tmp") << "half a save";
    testing::disk_watch = &calls;
    RemoveLeftoverTemporaryFiles(*game);
    testing::disk_watch = nullptr;

    size_t flushes = 0, renames = 0, removals = 0, folders = 0;
    std::set<std::string> named;
    for (size_t i = 0; i < calls.size(); ++i) {
        const DiskCall& call = calls[i];
        const std::string folder =
            Canonical(std::filesystem::path(call.to.empty() ? call.path : call.to).parent_path());
        switch (call.kind) {
            case DiskCall::Kind::Flush:
                ++flushes;
                continue;
            case DiskCall::Kind::Rename:
                ++renames;
                named.insert(Canonical(call.to));
                EXPECT_TRUE(FlushedBetween(calls, 0, i, Canonical(call.path)))
                    << call.path << " takes its name unflushed";
                break;
            case DiskCall::Kind::Unlink:
                ++removals;
                // A save leaves the removal of the older save's record unflushed: a record that comes back
                // names no save.sv and goes with the next save.
                if (SideRecordFingerprint(std::filesystem::path(call.path).filename().string())) continue;
                break;
            case DiskCall::Kind::MakeDir:
                ++folders;
                break;
        }
        EXPECT_TRUE(FlushedBetween(calls, i + 1, calls.size(), folder))
            << "the folder " << folder << " is not flushed after " << call.path << " " << call.to;
    }
    // Record, save.sv and flag; record and copy; record and save.sv; backup; record and copy.
    EXPECT_GE(renames, 10u);
    EXPECT_GE(removals, 3u);  // the older record, the dropped copy and its record, the leftover
    EXPECT_EQ(folders, 3u);   // data, save, history
    // No file of the folder was written in place: each took its name from a flushed temporary file.
    for (const std::filesystem::path& folder : {game->save_dir(), HistoryDir(*game)}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            EXPECT_TRUE(named.contains(Canonical(entry.path())))
                << entry.path() << " was not renamed into place";
        }
    }
    std::cout << "[ flushed  ] " << flushes << " flushes for " << renames << " renames, " << removals
              << " removals and " << folders << " new folders\n";
}

}  // namespace
}  // namespace mochuan
