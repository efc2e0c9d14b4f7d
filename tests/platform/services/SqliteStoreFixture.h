#pragma once
// What the SQLite store's tests share: a profile path in a fresh directory with a log, and
// helpers for the files beside it and for running the store as a user without rights.

#include "platform/engine/core/Log.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "platform/services/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace overmatch::test {

class SqlitePreferenceStoreTest : public ::testing::Test {
public:
    static void WriteFile(const std::filesystem::path& path, std::string_view bytes);
    static std::string ReadFile(const std::filesystem::path& path);
    // A symlink loop is present too.
    static bool Present(const std::filesystem::path& path);
    // The file's bytes; empty when it is not a regular file.
    static std::string BytesIfFile(const std::filesystem::path& path);
    // Runs `use` in a child process as a user without rights (the superuser may write anything)
    // and returns what it returned, or a line saying how the child ended.
    static std::string AsUnprivilegedUser(const std::function<std::string()>& use);

protected:
    bool LoggedError() const;

    TempDirectory dir_;
    Log log_;
    std::filesystem::path path_ = dir_ / "profiles/player/profile.db";
};

}  // namespace overmatch::test
