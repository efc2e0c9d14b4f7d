#pragma once
// What SQLite says of the profile's file once it is open: whether it is an intact profile of
// ours (or empty, so a new one), damaged, another program's database, or only unusable for
// now. Only SQLite's own verdict on the bytes marks a file as damaged.

#include <filesystem>
#include <map>
#include <string>

#include "platform/services/PreferenceStore.h"

struct sqlite3;

namespace overmatch {

class Log;

struct SqliteProfileProbe {
    using Values = std::map<std::string, PreferenceValue, std::less<>>;

    enum class Health {
        Ready,        // a profile of ours, or a new one; its values are read
        Unavailable,  // cannot be used now (busy, no permission, too few files, ...)
        Unusable,     // damaged: not a database, or failing its integrity check
        Foreign,      // a database of another program
    };

    Health health = Health::Ready;
    std::string reason;
    int code = 0;  // SQLite's result code behind the verdict; 0 when SQLite reported no error

    // The verdict on `rc`, an error SQLite returned for `db`.
    static SqliteProfileProbe Classify(sqlite3* db, int rc);
    // Checks the file is an intact store, or empty, makes an empty one a store when it may be
    // written, and reads every value into `values`. Nothing is written to a file before it is
    // known to be ours.
    static SqliteProfileProbe CheckAndRead(sqlite3* db, bool writable, Values& values,
                                           const std::filesystem::path& path, Log& log);
};

}  // namespace overmatch
