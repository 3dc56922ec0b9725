#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quill {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::string& dir, Result& result, std::string& detail) {
    std::string path = dir + "/" + kFileName;
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A read-only folder may still hold a lock file from a writable past; a lock taken
        // through it still keeps a second run out.
        detail = path + ": " + std::strerror(errno);
        writable = false;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        result = Result::Unwritable;
        if (writable) detail = path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char buf[32] = {};
        ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
        ::close(fd);
        result = Result::HeldByOther;
        detail = pid.empty() ? std::string() : "process " + pid;
        return nullptr;
    }
    // The save file is written beside itself and renamed: the folder must take new files too.
    if (writable && ::access(dir.c_str(), W_OK) != 0) {
        writable = false;
        detail = dir + ": " + std::strerror(errno);
    }
    if (writable) {
        // The process number is for the message of a second run only; the lock itself is the flock.
        std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) {
            ssize_t w = ::pwrite(fd, pid.data(), pid.size(), 0);
            (void)w;
        }
        detail.clear();
    }
    result = writable ? Result::Acquired : Result::Unwritable;
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the flock
}

}  // namespace quill
