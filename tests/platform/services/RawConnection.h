#pragma once
// A second connection to a profile's file, as another program would hold it, for the store's
// tests.

#include <sqlite3.h>

#include <filesystem>

namespace overmatch::test {

class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace overmatch::test
