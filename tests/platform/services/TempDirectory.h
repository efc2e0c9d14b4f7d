/*
 * Names the directory after the running test and the process, clears leftovers before creating it,
 * and joins relative names onto it.
 */
#pragma once
// A directory of its own for one test, removed with everything in it when the test ends.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace overmatch::test {

class TempDirectory {
public:
    TempDirectory() {
        // Null when no test is running, so construct this inside one, as a fixture member is.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = fmt::format("overmatch-{}-{}-{}", test->test_suite_name(), test->name(), getpid());
        // Parameterised tests carry slashes in their names, which would otherwise nest
        // directories.
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDirectory() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace overmatch::test
