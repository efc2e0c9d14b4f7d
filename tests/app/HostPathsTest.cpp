/*
 * Checks how the host settles on two places on disk. The profile path is worked out from the two
 * strings passed in, so a table of cases covers it without touching the process's environment. The
 * content search runs against a real temporary tree that grows as the test goes on, so each search
 * also sees the directories made for the earlier ones.
 */
#include "cli/HostPaths.h"

#include "platform/services/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace overmatch {
namespace {

using test::TempDirectory;
namespace fs = std::filesystem;

TEST(HostPaths, TheProfileLivesInTheUsersDataDirectory) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* path;  // null: no place
    };
    // An absolute first value wins. Null, empty and relative ones fall back to .local/share under
    // home, and with neither usable there is no path.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/overmatch/profile.db"},
        {nullptr, "/home/ann", "/home/ann/.local/share/overmatch/profile.db"},
        {"", "/home/ann", "/home/ann/.local/share/overmatch/profile.db"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/overmatch/profile.db"},
        {"/data", nullptr, "/data/overmatch/profile.db"},
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        auto path = DefaultProfilePath(c.xdg, c.home, error);
        if (c.path) {
            EXPECT_EQ(path, fs::path(c.path));
        } else {
            EXPECT_FALSE(path);
            EXPECT_NE(error.find("--profile"), std::string::npos);
        }
    }
}

TEST(HostPaths, ContentIsFoundInTheWorkingDirectoryOrAboveTheExecutable) {
    TempDirectory dir;
    fs::create_directories(dir / "tree/build/host");
    fs::create_directories(dir / "tree/content");
    fs::create_directories(dir / "elsewhere/content");  // no build.json: not a pack
    std::ofstream(dir / "tree/content/build.json") << "{}";
    const fs::path exe = dir / "tree/build/host/overmatch";

    std::vector<fs::path> searched;
    // The working directory is tried first and passed over, then the search climbs from
    // tree/build/host to tree.
    EXPECT_EQ(FindContentDirectory(dir / "elsewhere", exe, searched), dir / "tree/content");
    EXPECT_EQ(searched.front(), dir / "elsewhere/content");

    fs::create_directories(dir / "work/content");
    std::ofstream(dir / "work/content/build.json") << "{}";
    EXPECT_EQ(FindContentDirectory(dir / "work", exe, searched), dir / "work/content");

    // Emptied so that the count below can come from this search alone.
    searched.clear();
    EXPECT_FALSE(FindContentDirectory(dir / "elsewhere", dir / "elsewhere/bin/overmatch", searched));
    EXPECT_GT(searched.size(), 2u);

    // A build.json that cannot be read still marks the pack the user has there.
    fs::create_directories(dir / "broken/content/build.json");
    EXPECT_EQ(FindContentDirectory(dir / "broken", exe, searched), dir / "broken/content");
}

}  // namespace
}  // namespace overmatch
