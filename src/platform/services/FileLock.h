#pragma once
// An advisory lock on a file of our own (flock), held while the object lives, so that two
// programs sharing a file can tell that the other one is using it. The lock goes with the
// process: a killed holder leaves no stale lock behind, only the empty lock file.

#include <filesystem>
#include <string>

namespace overmatch {

class FileLock {
public:
    enum class Result {
        Held,     // ours until Release or the object's end
        Taken,    // another open lock holds it
        NoPlace,  // the lock file cannot be opened where its directory cannot be written (a
                  // read-only place, a missing directory)
        Failed,   // it cannot be opened or locked otherwise (a directory in its place, another
                  // user's file, too many open files, ...)
    };

    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Never waits. `error` says why when the result is not Held.
    Result Acquire(const std::filesystem::path& path, std::string& error);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace overmatch
