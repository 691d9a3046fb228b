// The start of a saved game and its fall-back to the backup: which file is tried, what the player is asked or
// told, and that the unreadable save.sv is kept as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/persist/persist_test_support.h"

#include "flow/lifecycle.h"
#include "flow/saved_start.h"
#include "helpers/power_cut_files.h"
#include "persist/atomic_file.h"
#include "persist/save_file.h"

namespace mochuan {
namespace {

using testing::GameIn;
using testing::ScratchDir;

// What one case puts at a path: the bytes of a freshly saved game, bytes that are no save, or no
// file at all.
enum class StartFile { Good, Garbage, Missing };

// One row of the table: what save.sv and the backup hold before the start, and which step
// StartSavedGame must choose.
struct SavedStartCase {
    const char* what;
    StartFile save;
    StartFile backup;
    SavedStart::Next next;
};

// The bytes of `path`, or "missing".
std::string StartFileBytes(const std::filesystem::path& path) {
    // A failed read returns the text "missing", so a file absent both before and after the start
    // still compares equal.
    const FileBytes f = ReadWholeFile(path);
    return f.ok ? std::string(f.bytes.begin(), f.bytes.end()) : "missing";
}

void PutStartFile(const std::filesystem::path& path, StartFile kind, const std::string& good) {
    // Removed first so that a Missing case really leaves no file, whatever an earlier write put at
    // the path.
    std::filesystem::remove(path);
    if (kind == StartFile::Missing) return;
    std::ofstream(path, std::ios::binary) << (kind == StartFile::Good ? good : "not a save file at all");
}

TEST(SavedStart, TriesSaveThenOffersTheBackupAndNeverWritesOverTheUnreadableSave) {
    constexpr SavedStartCase kCases[] = {
        {"a good save loads", StartFile::Good, StartFile::Missing, SavedStart::Next::Play},
        {"a good save wins over its backup", StartFile::Good, StartFile::Garbage, SavedStart::Next::Play},
        {"garbage with a backup", StartFile::Garbage, StartFile::Good, SavedStart::Next::OfferBackup},
        {"garbage, backup garbage too", StartFile::Garbage, StartFile::Garbage,
         SavedStart::Next::OfferBackup},
        {"garbage and no backup", StartFile::Garbage, StartFile::Missing, SavedStart::Next::Stop},
        {"no save.sv beside the flag", StartFile::Missing, StartFile::Good, SavedStart::Next::OfferBackup},
        {"nothing at all", StartFile::Missing, StartFile::Missing, SavedStart::Next::Stop},
    };
    // Each case gets its own scratch folder, so no save, backup or save.sv.bad of one case is seen
    // by the next.
    for (const SavedStartCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        std::string good;
        {
            // A first game saves a new game with 3. Its save.sv bytes become the good content, and
            // the scope ends before a second game opens the same folder.
            auto first = GameIn(dir.path());
            ASSERT_TRUE(NewGame(*first, 3).ok);
            good = StartFileBytes(SaveFilePath(*first));
        }
        auto game = GameIn(dir.path(), 2);
        const std::filesystem::path save = SaveFilePath(*game);
        PutStartFile(save, c.save, good);
        PutStartFile(BackupFilePath(*game), c.backup, good);
        // Kept so the start can be shown never to rewrite save.sv. For a missing file both reads
        // give "missing".
        const std::string save_before = StartFileBytes(save);

        const SavedStart start = StartSavedGame(*game);
        EXPECT_EQ(start.next, c.next);
        if (c.next == SavedStart::Next::Play) {
            EXPECT_EQ(start.text, "");
            EXPECT_EQ(game->state.character.gongfa, 3);
            continue;
        }
        // The question and the last word both begin with what is wrong with save.sv.
        const std::string problem = c.save == StartFile::Missing ? "找不到存档文件 save/save.sv。" : "";
        const std::string tail = c.next == SavedStart::Next::Stop
                                     ? "\n备份存档 save/备份.sv 也不存在，游戏无法继续。"
                                     : "\n\n是否读取备份存档 save/备份.sv？";
        // Asserted first, so the substr below is never given a start past the end of the text.
        ASSERT_GT(start.text.size(), tail.size());
        EXPECT_EQ(start.text.substr(start.text.size() - tail.size()), tail);
        if (!problem.empty()) {
            EXPECT_EQ(start.text, problem + tail);
        } else {
            EXPECT_EQ(start.text.rfind("存档文件 save.sv 已损坏：", 0), 0u) << start.text;
        }
        EXPECT_EQ(StartFileBytes(save), save_before);
        // With Stop there is no backup to take, so the case ends here.
        if (c.next == SavedStart::Next::Stop) continue;

        // The player takes the backup.
        const BackupStart backup = StartFromBackup(*game);
        std::filesystem::path bad = save;
        bad += ".bad";
        // A garbage backup fails with a reason after the prefix, and nothing is set aside as
        // save.sv.bad.
        if (c.backup == StartFile::Garbage) {
            EXPECT_FALSE(backup.ok);
            EXPECT_EQ(backup.text.rfind("备份存档也无法读取：", 0), 0u) << backup.text;
            EXPECT_GT(backup.text.size(), std::string("备份存档也无法读取：").size()) << "says why";
            EXPECT_FALSE(std::filesystem::exists(bad));
        } else {
            EXPECT_TRUE(backup.ok);
            EXPECT_EQ(game->state.character.gongfa, 3);
            // Without a save.sv there is nothing to keep aside. Otherwise the unreadable bytes
            // must reappear unchanged in save.sv.bad.
            if (c.save == StartFile::Missing) {
                EXPECT_EQ(backup.text, "");
                EXPECT_FALSE(std::filesystem::exists(bad));
            } else {
                EXPECT_EQ(backup.text, "已读取备份存档，无法读取的存档另存为 save.sv.bad");
                EXPECT_EQ(StartFileBytes(bad), save_before);
            }
        }
        // Even after the backup is taken, save.sv keeps the bytes it had before the start.
        EXPECT_EQ(StartFileBytes(save), save_before) << "the unreadable file is not overwritten by the start";
    }
}

// A save.sv.bad of an earlier start gives way to the file that cannot be read now.
TEST(SavedStart, TheFileKeptAsideIsTheLatestUnreadableOne) {
    ScratchDir dir;
    auto game = GameIn(dir.path());
    ASSERT_TRUE(NewGame(*game, 1).ok);
    // The backup is a good copy. The older save.sv.bad and the truncated save.sv then give two
    // different broken contents.
    std::filesystem::copy_file(SaveFilePath(*game), BackupFilePath(*game));
    std::filesystem::path bad = SaveFilePath(*game);
    bad += ".bad";
    std::ofstream(bad, std::ios::binary) << "an older broken save";
    std::ofstream(SaveFilePath(*game), std::ios::binary | std::ios::trunc) << "broken today";
    ASSERT_EQ(StartSavedGame(*game).next, SavedStart::Next::OfferBackup);
    ASSERT_TRUE(StartFromBackup(*game).ok);
    // The earlier save.sv.bad is replaced by today's unreadable save.sv, not kept beside it.
    EXPECT_EQ(StartFileBytes(bad), "broken today");
}

// save.sv.bad is written like every other file of the folder: a power cut at any step of taking the backup
// leaves it whole or not at all, and what a cut leaves half-written is removed at the next start.
TEST(SavedStart, TheFileKeptAsideIsWholeAtEveryCut) {
    constexpr const char* kAsideRoot = "/kept-aside";
    testing::PowerCutFiles files({kAsideRoot});
    GameSettings settings;
    settings.data_dir = kAsideRoot;
    // A fixed content, so any kept-aside copy can be compared byte for byte.
    const std::vector<uint8_t> broken(3000, 0x5a);
    {
        ScopedFileLayer layer(files);
        auto first = MakeGame(std::make_unique<SeededRandom>(1), settings);
        ASSERT_TRUE(NewGame(*first, 3).ok);
        // The backup and the broken save are both written atomically through the layer, inside the
        // setup that is later synced.
        ASSERT_TRUE(
            WriteFileAtomically(BackupFilePath(*first), ReadWholeFile(SaveFilePath(*first)).bytes).ok);
        ASSERT_TRUE(WriteFileAtomically(SaveFilePath(*first), broken).ok);
    }
    // The setup is made durable before recording starts, so only the operations of the start and
    // of taking the backup are recorded and cut.
    files.SyncEverything();
    files.StartRecording();
    {
        ScopedFileLayer layer(files);
        auto game = MakeGame(std::make_unique<SeededRandom>(2), settings);
        ASSERT_EQ(StartSavedGame(*game).next, SavedStart::Next::OfferBackup);
        ASSERT_TRUE(StartFromBackup(*game).ok);
    }
    // More than two recorded operations mean the loop below really cuts between steps.
    ASSERT_GT(files.Operations(), 2u);
    const std::filesystem::path save = std::filesystem::path(kAsideRoot) / "save";
    // k runs from 0 to Operations() inclusive: from a cut before any step to a cut after the last.
    // ImagesAfter(k) yields the file trees such a cut can leave.
    for (size_t k = 0; k <= files.Operations(); ++k) {
        for (testing::PowerCutFiles& image : files.ImagesAfter(k)) {
            ScopedFileLayer layer(image);
            const FileBytes bad = ReadWholeFile(save / "save.sv.bad");
            // At every cut the kept file is either absent or exactly the broken bytes, never a
            // partial copy.
            EXPECT_TRUE(bad.missing || bad.bytes == broken) << "cut after operation " << k;
            if (k == files.Operations()) {
                EXPECT_EQ(bad.bytes, broken) << "kept aside for good";
            }
            // A fresh game's cleanup must remove every leftover .tmp file of the cut.
            RemoveLeftoverTemporaryFiles(*MakeGame(std::make_unique<SeededRandom>(3), settings));
            for (const std::string& name : image.List(save)) EXPECT_FALSE(name.ends_with(".tmp")) << name;
        }
    }
}

// A file far longer than any save is no save to keep: it is not copied, and the player is told so.
TEST(SavedStart, AnAbsurdlyLongSaveIsNotKeptAside) {
    ScratchDir dir;
    auto game = GameIn(dir.path());
    ASSERT_TRUE(NewGame(*game, 1).ok);
    std::filesystem::copy_file(SaveFilePath(*game), BackupFilePath(*game));
    std::ofstream(SaveFilePath(*game), std::ios::binary | std::ios::trunc)
        << std::string(kMaxSaveBytes + 1, 'x');
    ASSERT_EQ(StartSavedGame(*game).next, SavedStart::Next::OfferBackup);
    const BackupStart backup = StartFromBackup(*game);
    EXPECT_TRUE(backup.ok);
    EXPECT_EQ(backup.text, "已读取备份存档，无法读取的存档未能另存：文件 save.sv 太大，不是存档");
    std::filesystem::path bad = SaveFilePath(*game);
    bad += ".bad";
    // The oversized file was not copied, even though the backup loaded.
    EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
}  // namespace mochuan
