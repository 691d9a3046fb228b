/*
 * Builds whole-file reads, atomic writes, removals and folder creation on Files(), the thread's
 * file layer. Each errno becomes a PersistResult whose message names the file. A write goes to the
 * name plus kTemporarySuffix and is synced. It is then renamed over the target, and the folder is
 * synced. RemoveTemporaryFiles clears what writes cut short left behind.
 */
#include "persist/atomic_file.h"

#include <cstring>
#include <vector>

namespace mochuan {
namespace {

std::string Describe(const std::filesystem::path& path, const char* what, int err) {
    return what + std::string(" ") + path.filename().string() + "：" + std::strerror(err);
}

}  // namespace

FileBytes ReadWholeFile(const std::filesystem::path& path, size_t max_bytes) {
    return Files().Read(path, max_bytes);
}

PersistResult WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    FileLayer& files = Files();
    std::filesystem::path temp = path;
    temp += kTemporarySuffix;
    if (const int err = files.Write(temp, bytes, true); err != 0) {
        // The removal's own error is dropped; the write's errno is the one reported.
        files.Remove(temp);
        return PersistResult::Fail(Describe(path, "无法写入", err));
    }
    if (const int err = files.Rename(temp, path); err != 0) {
        files.Remove(temp);
        return PersistResult::Fail(Describe(path, "无法替换", err));
    }
    // The folder sync's result is ignored: the rename has already replaced the file.
    files.SyncDir(path.parent_path());
    return PersistResult::Ok();
}

PersistResult WriteTextAtomically(const std::filesystem::path& path, std::string_view text) {
    return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

PersistResult RemoveFile(const std::filesystem::path& path) {
    if (const int err = Files().Remove(path); err != 0)
        return PersistResult::Fail(Describe(path, "无法删除", err));
    return PersistResult::Ok();
}

void RemoveTemporaryFiles(const std::filesystem::path& dir) {
    FileLayer& files = Files();
    bool removed = false;
    for (const std::string& name : files.List(dir)) {
        // Remove runs before the || so every leftover is tried. removed stays true once any
        // removal succeeded, and the folder is synced only then.
        if (name.ends_with(kTemporarySuffix)) removed = files.Remove(dir / name) == 0 || removed;
    }
    if (removed) files.SyncDir(dir);
}

PersistResult EnsureDirectory(const std::filesystem::path& dir) {
    FileLayer& files = Files();
    if (dir.empty() || files.IsDir(dir)) return PersistResult::Ok();
    // Parents first; each new folder is a new name in its parent, which must reach the disk as well.
    std::vector<std::filesystem::path> missing;
    // Walks up to the first existing folder: for a/b/c where only a exists, it collects c then b.
    // A path that is its own parent, a root, ends the walk.
    for (std::filesystem::path p = dir; !p.empty() && !files.IsDir(p); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    // Creating in reverse makes b before c, so each parent exists before its child.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (const int err = files.MakeDir(*it); err != 0)
            return PersistResult::Fail("无法创建目录 " + it->string() + "：" + std::strerror(err));
        files.SyncDir(it->parent_path());
    }
    return PersistResult::Ok();
}

}  // namespace mochuan
