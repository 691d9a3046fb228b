#include "persist/instance_lock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "persist/atomic_file.h"

#if defined(_WIN32)
#error "InstanceLock needs its Windows version (CreateFileW with no sharing, or a named mutex)"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace mochuan {

InstanceLock::InstanceLock(const std::filesystem::path& save_dir) {
    // Made as a save makes its folders, each new name flushed into its parent: the first save finds the
    // folder there and would not flush its name again.
    if (const PersistResult made = EnsureDirectory(save_dir); !made) {
        error_ = made.error;
        return;
    }
    const std::filesystem::path path = save_dir / kFileName;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = "无法打开 " + path.string() + "：" + std::strerror(errno);
        return;
    }
    int rc = 0;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        status_ = Status::Acquired;
        return;
    }
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        status_ = Status::HeldElsewhere;
        error_ = kAlreadyRunningText;
    } else {
        error_ = "无法锁定 " + path.string() + "：" + std::strerror(err);
    }
}

InstanceLock::~InstanceLock() {
    release();
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      status_(std::exchange(other.status_, Status::Released)),
      error_(std::move(other.error_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        status_ = std::exchange(other.status_, Status::Released);
        error_ = std::move(other.error_);
    }
    return *this;
}

void InstanceLock::release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the only descriptor of the open file drops the lock
        fd_ = -1;
    }
    if (status_ == Status::Acquired) status_ = Status::Released;
}

}  // namespace mochuan
