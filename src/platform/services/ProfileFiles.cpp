/*
 * Derives the names of the files beside a profile by appending suffixes to its path, asks the file
 * system about them without going through SQLite, and renames or removes them when they stand in
 * the way of opening the profile. Nothing is cached: each question is asked anew, so the answers
 * follow changes made between calls. Removing and renaming belong before SQLite opens the profile
 * or after its connection is closed. Failures of the operations that change files go to the log,
 * and only MoveAside also returns its outcome.
 */
#include "platform/services/ProfileFiles.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/engine/core/Log.h"

namespace overmatch {

namespace {

namespace fs = std::filesystem;

// The entry itself is looked at, not what it links to, so a link that leads nowhere counts as
// present. An error other than "not found" gives another file type and so counts as present too.
bool PathPresent(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Appends to the file name without a separator and keeps the extension: "p.db" with "-wal" gives
// "p.db-wal", the name SQLite looks for.
fs::path WithSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

// SQLite's journal, shared-memory index and rollback journal, beside the file they belong to.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr const char* kLockSuffix = ".lock";

// A bare file name has an empty parent path, which access() would refuse, so "." stands in for it.
fs::path DirectoryOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : "."; }

bool PathWritable(const fs::path& path) { return access(path.c_str(), W_OK) == 0; }

bool HoldsContent(const fs::path& journal) {
    if (!PathPresent(journal)) return false;
    std::error_code ec;
    const auto size = fs::file_size(journal, ec);
    return ec || size > 0;
}

// Every connection to a journalled file keeps a lock on its shared-memory file while it is open.
bool LockedByAnyone(const fs::path& shm) {
    const int fd = open(shm.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened cannot be asked about, so it counts as locked and is left in
    // place.
    if (fd < 0) return true;
    // F_GETLK only asks and takes nothing. A write lock is the one to ask about, since it clashes
    // with shared locks as well as exclusive ones; the zero length covers the file to its end.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool locked = fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
    // POSIX locks belong to the process: the probe does not see this process's own, and this close
    // drops them. No connection of this process may therefore be open on the file here.
    close(fd);
    return locked;
}

}  // namespace

ProfileFiles::ProfileFiles(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {}

std::filesystem::path ProfileFiles::lockFile() const { return WithSuffix(path_, kLockSuffix); }

std::vector<std::filesystem::path> ProfileFiles::StoreFiles(const std::filesystem::path& profile) {
    std::vector<fs::path> files{profile};
    for (const char* suffix : kJournalSuffixes) files.push_back(WithSuffix(profile, suffix));
    files.push_back(WithSuffix(profile, kLockSuffix));
    return files;
}

std::filesystem::path ProfileFiles::HistoryFile(const std::filesystem::path& profile) {
    return WithSuffix(profile, ".history");
}

void ProfileFiles::CreateDirectories() const {
    if (!path_.has_parent_path()) return;
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    if (ec) {
        log_.Warning("preference store: cannot create {}: {}", path_.parent_path().string(), ec.message());
    }
}

bool ProfileFiles::Present() const { return PathPresent(path_); }

bool ProfileFiles::Writable() const { return PathWritable(path_); }

bool ProfileFiles::DirectoryWritable() const { return access(DirectoryOf(path_).c_str(), W_OK) == 0; }

bool ProfileFiles::ReadOnly() const {
    if (access(path_.c_str(), R_OK) != 0 || Writable()) return false;
    // errno comes from the access() call inside Writable(), so no other call may come between
    // them. A failure for another reason does not make the file read-only.
    return errno == EACCES || errno == EROFS;
}

bool ProfileFiles::JournalPresent() const { return PathPresent(WithSuffix(path_, "-wal")); }

bool ProfileFiles::JournalHoldsContent() const { return HoldsContent(WithSuffix(path_, "-wal")); }

bool ProfileFiles::HasForeignHeader() const {
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) return false;
    // The length is given because the magic's 16th byte is a NUL, at which a view made from the
    // bare literal would stop.
    constexpr std::string_view magic("SQLite format 3\0", 16);
    std::ifstream file(path_, std::ios::binary);
    char header[16] = {};
    file.read(header, sizeof header);
    // Only the bytes read are compared: a 5-byte text file differs from the magic and is foreign,
    // while an empty or unreadable file yields 0 bytes and is not.
    return file.gcount() > 0 && std::string_view(header, static_cast<size_t>(file.gcount())) != magic;
}

std::string ProfileFiles::ImmutableUri() const {
    std::string uri = "file:";
    // Other bytes are percent-encoded, since a '?' or '#' in the name would end the path part of
    // the URI: "/a b?.db" becomes "file:/a%20b%3F.db?immutable=1".
    for (unsigned char c : path_.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

// SQLite says only that it could not open a file it could not create.
std::string ProfileFiles::CreationProblem(const std::string& reason) const {
    const fs::path directory = DirectoryOf(path_);
    if (access(directory.c_str(), W_OK) == 0) return reason;
    // Saved at once, because building the message may itself change errno.
    const int cause = errno;
    return fmt::format("the directory {} cannot be written: {}", directory.string(), std::strerror(cause));
}

void ProfileFiles::ClearUnwritableLeftovers(bool lockHeld) const {
    const fs::path shm = WithSuffix(path_, "-shm");
    const fs::path wal = WithSuffix(path_, "-wal");
    const bool stuckShm = PathPresent(shm) && !PathWritable(shm);
    const bool stuckWal = PathPresent(wal) && !PathWritable(wal);
    if (!stuckShm && !stuckWal) return;
    // The shared-memory file is only an index, rebuilt from the journal; the journal is the
    // profile's latest changes. Neither is removed while another program has the file open, and
    // a journal that holds anything is never removed.
    if (!lockHeld || HoldsContent(wal) || (PathPresent(shm) && LockedByAnyone(shm))) {
        log_.Warning("preference store {}: {} cannot be written and is left as it is", path_.string(),
                     (stuckShm ? shm : wal).string());
        return;
    }
    for (const fs::path& leftover : {shm, wal}) {
        // Each file is judged by itself, so when only the journal is stuck, a writable
        // shared-memory file stays.
        if (!PathPresent(leftover) || PathWritable(leftover)) continue;
        std::error_code ec;
        fs::remove(leftover, ec);
        if (ec) {
            log_.Warning("preference store {}: cannot remove {}, which cannot be written: {}", path_.string(),
                         leftover.string(), ec.message());
        } else {
            log_.Info("preference store {}: removed {}, which was left empty and could not be written",
                      path_.string(), leftover.string());
        }
    }
}

bool ProfileFiles::MoveAside(const std::string& reason) const {
    std::error_code ec;
    // The first free number is used, because a rename would replace an earlier file of that name:
    // with .corrupt-1 taken, the profile becomes .corrupt-2.
    for (int n = 1; n <= 1000; ++n) {
        fs::path aside = WithSuffix(path_, fmt::format(".corrupt-{}", n).c_str());
        if (PathPresent(aside)) continue;
        fs::rename(path_, aside, ec);
        if (ec) break;
        // The journal files belong to the damaged file; left behind they would be replayed into
        // the new one.
        for (const char* suffix : kJournalSuffixes) {
            fs::path companion = WithSuffix(path_, suffix);
            if (!PathPresent(companion)) continue;
            // The suffix goes after the new name, as in "p.db.corrupt-1-wal", so SQLite still
            // finds the journal of the file that was moved.
            fs::path companionAside = WithSuffix(aside, suffix);
            fs::rename(companion, companionAside, ec);
            if (ec) {
                log_.Error(
                    "preference store {} could not be used ({}); moved it to {} but could not move {}: {}",
                    path_.string(), reason, aside.string(), companion.string(), ec.message());
                // The file itself stays under its new name. The caller must not start a new
                // profile at the old path, where a journal of the old one remains.
                return false;
            }
        }
        log_.Error("preference store {} could not be used ({}); moved it to {} and started a new profile",
                   path_.string(), reason, aside.string());
        return true;
    }
    // When all 1000 names are taken no rename was tried, so ec is empty and the message gives no
    // cause.
    log_.Error("preference store {} could not be used ({}) nor moved aside{}{}", path_.string(), reason,
               ec ? ": " : "", ec ? ec.message() : "");
    return false;
}

}  // namespace overmatch
