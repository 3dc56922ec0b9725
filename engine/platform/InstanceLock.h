#pragma once
// One running game per data folder: two would interleave one log and race on the save file.
// The lock is the kernel's (flock), so a killed game never leaves it stale.
#include <memory>
#include <string>

namespace quill {

class InstanceLock {
public:
    enum class Result {
        Acquired,    // this run owns the folder
        HeldByOther, // another run has it: `detail` names its process when known
        Unwritable,  // the folder cannot be written: nothing will be saved (a lock may still be held)
    };

    /// Tries to own `dir` (the persistent data folder); never waits.
    static std::unique_ptr<InstanceLock> Acquire(const std::string& dir, Result& result, std::string& detail);
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    static constexpr const char* kFileName = "quillstone.lock";

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace quill
