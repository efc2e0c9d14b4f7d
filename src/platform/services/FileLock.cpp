#include "platform/services/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace overmatch {

FileLock::Result FileLock::Acquire(const std::filesystem::path& path, std::string& error) {
    Release();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file left in a place that has since become read-only still serves.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int cause = errno;
        error = std::strerror(cause);
        // Where the directory can be written, a lock file that cannot be opened (a directory in
        // its place, another user's file) would let two programs share the file unnoticed.
        const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
        const bool noDirectory = cause == ENOENT || cause == ENOTDIR;
        return noDirectory || access(directory.c_str(), W_OK) != 0 ? Result::NoPlace : Result::Failed;
    }
    int rc = 0;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int cause = errno;
        close(fd);
        error = std::strerror(cause);
        return cause == EWOULDBLOCK ? Result::Taken : Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
}

}  // namespace overmatch
