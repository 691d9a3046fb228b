/*
 * Implements the file layer on POSIX calls and chooses, per thread, which layer Files() returns.
 * DiskFiles reads whole files under a size bound, and writes through a loop that retries
 * interrupted and partial writes, with an optional fsync. It also renames, removes, creates and
 * lists entries, each reporting errno. Its durable_ flag turns every fsync off. ScopedFileLayer
 * saves the thread_local current pointer, replaces it for a scope and restores it afterwards, so
 * scopes nest. Without one, Files() gives a single static DiskFiles.
 */
#include "persist/file_layer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#if defined(_WIN32)
#error "DiskFiles needs its Windows version (CreateFileW, FlushFileBuffers, MoveFileExW)"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mochuan {
namespace {

// Closes a descriptor once, reporting close's own error (NFS and quotas report failed writes there).
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // close() leaves fd_ at -1, so a descriptor closed on purpose is not closed again here.
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    [[nodiscard]] int get() const { return fd_; }
    int close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

int WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // An interrupted write is retried without advancing.
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that accepts nothing while bytes remain is reported as ENOSPC rather than
        // looping forever.
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

std::string DescribeFileError(const std::filesystem::path& path, const char* what, int err) {
    return what + std::string(" ") + path.filename().string() + "：" + std::strerror(err);
}

DiskFiles& Disk() {
    static DiskFiles disk;
    return disk;
}

thread_local FileLayer* current = nullptr;

}  // namespace

FileBytes DiskFiles::Read(const std::filesystem::path& path, size_t max_bytes) {
    FileBytes out;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // missing tells an absent file apart from one that exists but cannot be opened.
        out.missing = errno == ENOENT;
        out.error = DescribeFileError(path, "无法打开", errno);
        return out;
    }
    struct stat st {};
    // A reported size of 0, for an empty file or one whose size is unknown, skips the early check
    // and the reservation; the loop below still enforces max_bytes.
    if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) {
        // For example, a 70000-byte file read with a 65536 bound is refused without reading a
        // byte.
        if (static_cast<uint64_t>(st.st_size) > max_bytes) {
            out.too_large = true;
            out.error = "文件 " + path.filename().string() + " 太大，不是存档";
            return out;
        }
        out.bytes.reserve(static_cast<size_t>(st.st_size));
    }
    uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = DescribeFileError(path, "无法读取", errno);
            // Bytes are cleared on every failure, so a caller never sees part of a file.
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;
        // A file that grows while it is read (or a device) is held to the same bound.
        if (out.bytes.size() + static_cast<size_t>(n) > max_bytes) {
            out.bytes.clear();
            out.too_large = true;
            out.error = "文件 " + path.filename().string() + " 太大，不是存档";
            return out;
        }
        out.bytes.insert(out.bytes.end(), buffer, buffer + n);
    }
    out.ok = true;
    return out;
}

int DiskFiles::Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, bool sync) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return errno;
    int err = WriteAll(fd.get(), bytes);
    // fsync runs only when the data was written and both sync and durable_ are set.
    if (err == 0 && sync && durable_ && ::fsync(fd.get()) != 0) err = errno;
    // close's error counts only when nothing failed before it, so the first error is the one
    // returned.
    if (fd.close() != 0 && err == 0) err = errno;
    return err;
}

int DiskFiles::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int DiskFiles::Remove(const std::filesystem::path& path) {
    // An already-absent file counts as removed.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
    return errno;
}

int DiskFiles::MakeDir(const std::filesystem::path& dir) {
    if (::mkdir(dir.c_str(), 0755) == 0) return 0;
    const int err = errno;
    // EEXIST counts as success only when the existing entry is a folder; a file with that name is
    // an error.
    return err == EEXIST && IsDir(dir) ? 0 : err;
}

int DiskFiles::SyncDir(const std::filesystem::path& dir) {
    if (!durable_) return 0;
    // An empty path means the current folder, as the parent_path of a bare file name is empty.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // Some file systems refuse fsync on folders; a rename inside them is still atomic.
    ::fsync(fd);
    ::close(fd);
    return 0;
}

bool DiskFiles::IsDir(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code form gives false for an unreadable path instead of throwing.
    return std::filesystem::is_directory(path, ec);
}

std::vector<std::string> DiskFiles::List(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // Listing stops at the first error and keeps the names found so far; only regular files are
    // listed.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    }
    // Sorting makes the order independent of how the folder stores its entries.
    std::sort(names.begin(), names.end());
    return names;
}

FileLayer& Files() {
    return current != nullptr ? *current : Disk();
}

ScopedFileLayer::ScopedFileLayer(FileLayer& layer) : previous_(current) {
    current = &layer;
}

ScopedFileLayer::~ScopedFileLayer() {
    current = previous_;
}

}  // namespace mochuan
