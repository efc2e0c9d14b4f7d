#pragma once
// Where the log lines of a run go besides the world's in-memory Log: a file beside the profile
// (kept small by rotation) and, with --verbose, standard error. The player's screen never
// shows them. Each line's text is escaped there as the `log` command prints it, so that a
// line holding a line break or a control character stays one harmless line.

#include <filesystem>
#include <memory>
#include <string>

namespace spdlog {
class logger;
}

namespace overmatch {

// Never throws: when the file cannot be opened, `problem` says why and only standard error (if
// asked for) is written.
std::shared_ptr<spdlog::logger> MakeHostLogger(const std::filesystem::path& logFile, bool verbose,
                                               std::string& problem);

}  // namespace overmatch
