/*
 * Works out where the profile, the content pack and the web directory are. An explicit flag is
 * checked and then used or refused, with no fallback to a search. Without one, the profile's place
 * comes from the environment, while the two directories are searched for by the same walk, which
 * differs only in the name and the test a directory must pass. Results are optional paths, and
 * `error` carries the reason for a refusal.
 */
#include "cli/HostPaths.h"

#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

namespace overmatch {

namespace fs = std::filesystem;

std::optional<fs::path> DefaultProfilePath(const char* xdgDataHome, const char* home, std::string& error) {
    // A relative XDG_DATA_HOME is ignored, as its standard asks, and HOME is tried next. `/x/data`
    // gives `/x/data/overmatch/profile.db`.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "overmatch" / "profile.db";
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "overmatch" / "profile.db";
    error = "no place for the profile: neither XDG_DATA_HOME nor HOME is set; pass --profile PATH";
    return std::nullopt;
}

std::optional<fs::path> ProfilePath(const std::optional<fs::path>& flag, std::string& error) {
    if (flag) {
        std::error_code ec;
        // A path that does not exist yet is not a directory and passes, so a new profile can be
        // named.
        if (fs::is_directory(*flag, ec)) {
            error = fmt::format("--profile {} is a directory; name the profile file",
                                EscapeForTerminal(flag->string()));
            return std::nullopt;
        }
        return *flag;
    }
    return DefaultProfilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
}

namespace {

// A directory holds a pack when it has an entry named build.json, whatever it is: one that
// cannot be read is the pack's problem, reported with the file's own error, not a reason to
// look elsewhere.
bool HasBuildFile(const fs::path& directory) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(directory / "build.json", ec));
}

// The first directory named `name` that `holds` accepts: in the working directory, then
// beside the executable and in each directory above it.
template <typename Holds>
std::optional<fs::path> FindNearby(const std::string& name, Holds holds, const fs::path& workingDirectory,
                                   const fs::path& executable, std::vector<fs::path>& searched) {
    // Records the place before testing it, so `searched` holds every directory tried, in order,
    // for the caller's message.
    auto look = [&](const fs::path& directory) {
        searched.push_back(directory);
        return holds(directory);
    };
    if (!workingDirectory.empty() && look(workingDirectory / name)) return workingDirectory / name;
    // For `/opt/om/bin/overmatch` and the name `content` this tries `/opt/om/bin/content`,
    // `/opt/om/content`, `/opt/content` and `/content`.
    for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (look(dir / name)) return dir / name;
        // The parent of the root is the root itself, so without this stop the loop would never
        // end.
        if (dir == dir.root_path()) break;
    }
    return std::nullopt;
}

// Stricter than the pack's test: the page must be a regular file, or a link to one.
bool HasIndexPage(const fs::path& directory) {
    std::error_code ec;
    return fs::is_regular_file(directory / "index.html", ec);
}

}  // namespace

std::optional<fs::path> FindContentDirectory(const fs::path& workingDirectory, const fs::path& executable,
                                             std::vector<fs::path>& searched) {
    return FindNearby("content", HasBuildFile, workingDirectory, executable, searched);
}

std::optional<fs::path> FindWebDirectory(const fs::path& workingDirectory, const fs::path& executable,
                                         std::vector<fs::path>& searched) {
    return FindNearby("web", HasIndexPage, workingDirectory, executable, searched);
}

// A directory given by flag only has to exist; the index page is asked for in the search alone.
// When the search finds nothing, `error` is left untouched, so an empty result with no message
// means "not found" and not "refused".
std::optional<fs::path> WebPath(const std::optional<fs::path>& flag, std::string& error) {
    std::error_code ec;
    if (flag) {
        if (!fs::is_directory(*flag, ec)) {
            error = fmt::format("web directory {} does not exist", EscapeForTerminal(flag->string()));
            return std::nullopt;
        }
        return *flag;
    }
    std::vector<fs::path> searched;
    return FindWebDirectory(fs::current_path(ec), fs::read_symlink("/proc/self/exe", ec), searched);
}

std::optional<fs::path> ContentPath(const std::optional<fs::path>& flag, std::string& error) {
    std::error_code ec;
    if (flag) {
        if (!fs::is_directory(*flag, ec)) {
            error = fmt::format("content directory {} does not exist", EscapeForTerminal(flag->string()));
            return std::nullopt;
        }
        if (!HasBuildFile(*flag)) {
            error = fmt::format("{} is not a content pack: it has no build.json",
                                EscapeForTerminal(flag->string()));
            return std::nullopt;
        }
        return *flag;
    }
    // A failed lookup leaves its path empty, and FindNearby skips an empty starting point, so the
    // other one is still searched.
    fs::path cwd = fs::current_path(ec);
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> searched;
    if (auto found = FindContentDirectory(cwd, exe, searched)) {
        // Makes the found path absolute and free of links and `..`; if that fails, the path is
        // used as found.
        fs::path canonical = fs::weakly_canonical(*found, ec);
        return ec ? *found : canonical;
    }
    std::string places;
    for (const auto& p : searched) places += "\n  " + EscapeForTerminal(p.string());
    error = fmt::format(
        "no content pack found (a content directory with a build.json); looked in:{}\n"
        "pass --content DIR",
        places);
    return std::nullopt;
}

// A profile named without a directory has an empty parent, so the result is the bare file name, in
// the working directory like the profile.
fs::path BesideProfile(const fs::path& profile, const std::string& fileName) {
    return profile.parent_path() / fileName;
}

}  // namespace overmatch
