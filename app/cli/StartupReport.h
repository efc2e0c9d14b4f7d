#pragma once
// Tells the person who started the program about problems met while opening its files (a
// corrupt profile moved aside, a log file that cannot be written): the log keeps them, and
// they are also printed on standard error, never on the player's screen.

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <vector>

namespace overmatch {

class Log;
struct ContentError;

// Prints the warnings and errors logged since line `from`.
void ReportLoggedProblems(const Log& log, std::size_t from, std::ostream& err);
// Prints each problem of the content pack at `content` and that it cannot be played.
void ReportUnplayableContent(const std::vector<ContentError>& errors, const std::filesystem::path& content,
                             std::ostream& err);

}  // namespace overmatch
