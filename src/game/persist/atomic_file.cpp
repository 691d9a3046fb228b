#include "persist/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#if defined(_WIN32)
#error "WriteFileAtomically needs its Windows version (CreateFileW, FlushFileBuffers, MoveFileExW)"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mochuan {
namespace {

std::string Describe(const std::filesystem::path& path, const char* what, int err) {
    return what + std::string(" ") + path.filename().string() + "：" + std::strerror(err);
}

// Closes a descriptor once, reporting close's own error (NFS and quotas report failed writes there).
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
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

bool WriteAll(int fd, std::span<const uint8_t> bytes, int& err) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {
            err = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Flushes a directory so that a rename inside it survives a power cut.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // some file systems refuse fsync on directories; the rename itself is still atomic
    ::close(fd);
}

}  // namespace

FileBytes ReadWholeFile(const std::filesystem::path& path) {
    FileBytes out;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        out.missing = errno == ENOENT;
        out.error = Describe(path, "无法打开", errno);
        return out;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) out.bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = Describe(path, "无法读取", errno);
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;
        out.bytes.insert(out.bytes.end(), buffer, buffer + n);
    }
    out.ok = true;
    return out;
}

PersistResult WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path dir = path.parent_path();
    std::filesystem::path temp = path;
    temp += ".tmp";

    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return PersistResult::Fail(Describe(temp, "无法创建", errno));
    int err = 0;
    bool written = WriteAll(fd.get(), bytes, err);
    if (written && ::fsync(fd.get()) != 0) {
        err = errno;
        written = false;
    }
    if (fd.close() != 0 && written) {
        err = errno;
        written = false;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return PersistResult::Fail(Describe(path, "无法写入", err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return PersistResult::Fail(Describe(path, "无法替换", err));
    }
    SyncDirectory(dir);
    return PersistResult::Ok();
}

PersistResult EnsureDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return PersistResult::Fail("无法创建目录 " + dir.string() + "：" + ec.message());
    return PersistResult::Ok();
}

}  // namespace mochuan
