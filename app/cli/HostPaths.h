#pragma once
// Where the host program finds the profile, the content pack and the page it serves when no
// flag names them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace overmatch {

// $XDG_DATA_HOME/overmatch/profile.db, else ~/.local/share/overmatch/profile.db (the
// arguments are the variables' values, null when unset). A relative XDG_DATA_HOME is ignored,
// as the XDG rules say. nullopt with `error` set when neither gives a place.
std::optional<std::filesystem::path> DefaultProfilePath(const char* xdgDataHome, const char* home,
                                                        std::string& error);

// The profile path the options ask for, or the default one.
std::optional<std::filesystem::path> ProfilePath(const std::optional<std::filesystem::path>& flag,
                                                 std::string& error);

// The first `content` directory holding a build.json: in the working directory, then beside the
// executable and in each directory above it (a build directory inside the source tree finds
// the tree's content). Every place looked at is appended to `searched`. A build.json of any
// kind counts (a link, a directory): one that cannot be read is the pack's error, said when
// the pack is opened.
std::optional<std::filesystem::path> FindContentDirectory(const std::filesystem::path& workingDirectory,
                                                          const std::filesystem::path& executable,
                                                          std::vector<std::filesystem::path>& searched);

// The content directory the options ask for (which must hold a build.json), or the one found.
std::optional<std::filesystem::path> ContentPath(const std::optional<std::filesystem::path>& flag,
                                                 std::string& error);

// The first `web` directory holding an index.html, searched for as the content directory is.
std::optional<std::filesystem::path> FindWebDirectory(const std::filesystem::path& workingDirectory,
                                                      const std::filesystem::path& executable,
                                                      std::vector<std::filesystem::path>& searched);

// The page's directory the options ask for (which must be a directory), the one found, or
// nullopt: with `error` set for a flag that names no directory, with `error` empty when none
// was found.
std::optional<std::filesystem::path> WebPath(const std::optional<std::filesystem::path>& flag,
                                             std::string& error);

// Files kept beside the profile: the log and the analytics events.
std::filesystem::path BesideProfile(const std::filesystem::path& profile, const std::string& fileName);

}  // namespace overmatch
