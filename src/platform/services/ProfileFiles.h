#pragma once
// The profile's file and the files kept beside it: SQLite's journal (PATH-wal), its
// shared-memory index (PATH-shm) and rollback journal (PATH-journal), and the store's lock file
// (PATH.lock); and the terminal's history of commands played on it (PATH.history). What the store must know
// of them before SQLite opens the file, and what it does to them: a damaged file is moved aside with its
// journals, and what a reader of a read-only file left behind is cleared away.

#include <filesystem>
#include <string>
#include <vector>

namespace overmatch {

class Log;

class ProfileFiles {
public:
    ProfileFiles(std::filesystem::path path, Log& log);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path lockFile() const;
    // Every file a store at `profile` writes: the file itself, its journals and its lock.
    static std::vector<std::filesystem::path> StoreFiles(const std::filesystem::path& profile);
    // The commands a person typed at the terminal while playing on `profile`, kept across sessions.
    static std::filesystem::path HistoryFile(const std::filesystem::path& profile);

    // A failure is only logged: opening the file then says what is wrong.
    void CreateDirectories() const;

    // Anything but a definite "not there" counts as present, so an unreadable entry is never
    // overwritten by a rename.
    bool Present() const;
    bool Writable() const;
    // Journals cannot be made in a directory we may not write, so a file there can only be read.
    bool DirectoryWritable() const;
    // The user may read the file but not write it; a link that leads nowhere is neither.
    bool ReadOnly() const;
    bool JournalPresent() const;
    // A journal that cannot be measured counts as holding something, so it is never thrown away.
    bool JournalHoldsContent() const;
    // SQLite deletes the journal of a file whose header it cannot read, so such a file must be
    // moved aside, journal and all, before SQLite opens it. An empty file is a new store.
    bool HasForeignHeader() const;

    // An SQLite URI naming the file as one that nothing changes, so it can be read without the
    // shared-memory file a read-only directory cannot hold.
    std::string ImmutableUri() const;
    // Why a new file could not be made, from SQLite's `reason`: the directory that cannot be
    // written, when that is the cause, since the person can act on it.
    std::string CreationProblem(const std::string& reason) const;

    // Removes a shared-memory file or an empty journal left beside a writable profile that this
    // user cannot write (as a reader of the file while it was read-only leaves them), when no
    // other program has the file open and no journal holds anything. `lockHeld` says whether
    // the store holds the profile's lock, without which another store may have it open.
    void ClearUnwritableLeftovers(bool lockHeld) const;
    // Renames the file that could not be used for `reason` to PATH.corrupt-N, with its journals;
    // false (and logged) when it or one of them could not be moved.
    bool MoveAside(const std::string& reason) const;

private:
    std::filesystem::path path_;
    Log& log_;
};

}  // namespace overmatch
