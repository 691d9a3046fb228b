// The one layer that every file operation of the save folder goes through. The game uses the real file
// system; a test puts its own layer in place to record the operations and to cut the power between any two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace mochuan {

/// The bytes of a file, or why there are none.
struct FileBytes {
    bool ok = false;
    bool missing = false;    // the file does not exist (not an error by itself)
    bool too_large = false;  // longer than the reader allowed; nothing was read
    std::vector<uint8_t> bytes;
    std::string error;
};

/// The file operations of the save folder. Each returns 0 or the errno of its failure.
class FileLayer {
  public:
    virtual ~FileLayer() = default;
    /// Reads a whole file, refusing one longer than `max_bytes` before reading it.
    virtual FileBytes Read(const std::filesystem::path& path, size_t max_bytes) = 0;
    /// Creates or truncates `path` and writes `bytes`; with `sync` its data reaches the disk before it
    /// returns.
    virtual int Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, bool sync) = 0;
    /// Renames `from` to `to`, replacing `to`.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Removes a file; a missing one is no error.
    virtual int Remove(const std::filesystem::path& path) = 0;
    /// Creates one folder; an existing folder is no error.
    virtual int MakeDir(const std::filesystem::path& dir) = 0;
    /// Flushes a folder's names (created, renamed and removed entries) to the disk.
    virtual int SyncDir(const std::filesystem::path& dir) = 0;
    /// Whether `path` names a folder.
    virtual bool IsDir(const std::filesystem::path& path) = 0;
    /// The names of the files in `dir`, sorted; none when it cannot be read.
    virtual std::vector<std::string> List(const std::filesystem::path& dir) = 0;
};

/// The file system itself. With `durable` off, nothing is flushed to the disk (for tests that do not test
/// durability); the game always runs with it on.
class DiskFiles final : public FileLayer {
  public:
    explicit DiskFiles(bool durable = true) : durable_(durable) {}
    FileBytes Read(const std::filesystem::path& path, size_t max_bytes) override;
    int Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, bool sync) override;
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int Remove(const std::filesystem::path& path) override;
    int MakeDir(const std::filesystem::path& dir) override;
    int SyncDir(const std::filesystem::path& dir) override;
    bool IsDir(const std::filesystem::path& path) override;
    std::vector<std::string> List(const std::filesystem::path& dir) override;

  private:
    bool durable_;
};

/// The layer of this thread: the disk unless a `ScopedFileLayer` put another in place.
FileLayer& Files();

/// Puts `layer` in place for this thread for the length of a scope.
class ScopedFileLayer {
  public:
    explicit ScopedFileLayer(FileLayer& layer);
    ScopedFileLayer(const ScopedFileLayer&) = delete;
    ScopedFileLayer& operator=(const ScopedFileLayer&) = delete;
    ~ScopedFileLayer();

  private:
    FileLayer* previous_;
};

}  // namespace mochuan
