// One running copy of the game per save folder: two copies writing the same save.sv lose each other's
// progress.
#pragma once

#include <filesystem>
#include <string>

namespace mochuan {

/// The refusal the window shows to a second copy, and its title.
inline constexpr const char* kAlreadyRunningText = "程序已经运行!";
inline constexpr const char* kAlreadyRunningTitle = "提示";

/// An exclusive lock on a save folder, held from construction until destruction (or `release`).
/// It is an advisory lock (flock) on the file `instance.lock` in the folder; the system drops it when the
/// process ends in any way, so a crashed game never leaves the folder locked.
class InstanceLock {
  public:
    enum class Status {
        Acquired,       // this object holds the lock
        HeldElsewhere,  // another running copy (or another open of the lock file) holds it
        Failed,         // the folder or the lock file could not be made; see `error()`
        Released        // the lock was held and given up (or moved to another object)
    };

    /// Tries once, without waiting, to lock `save_dir`, creating the folder when missing.
    explicit InstanceLock(const std::filesystem::path& save_dir);
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    [[nodiscard]] Status status() const { return status_; }
    /// Whether this object holds the lock.
    [[nodiscard]] bool acquired() const { return status_ == Status::Acquired; }
    /// Why the lock could not be taken (empty when acquired).
    [[nodiscard]] const std::string& error() const { return error_; }
    /// Gives the lock up early.
    void release();

    /// The lock file's name inside the save folder.
    static constexpr const char* kFileName = "instance.lock";

  private:
    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string error_;
};

}  // namespace mochuan
