/*
 * Prints startup problems on the error stream, each on its own prefixed line, with the text taken
 * from logs, errors and paths escaped for the terminal first.
 */
#include "cli/StartupReport.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/reflection/ContentContext.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

namespace overmatch {

void ReportLoggedProblems(const Log& log, std::size_t from, std::ostream& err) {
    const auto& lines = log.Lines();
    // A `from` at or past the end prints nothing, so a start without new log lines stays silent.
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].level == LogLevel::Info) continue;
        err << "overmatch: " << ToString(lines[i].level) << ": " << EscapeForTerminal(lines[i].text) << '\n';
    }
    err.flush();
}

void ReportUnplayableContent(const std::vector<ContentError>& errors, const std::filesystem::path& content,
                             std::ostream& err) {
    for (const auto& e : errors) err << "overmatch: content: " << EscapeForTerminal(e.ToString()) << '\n';
    err << fmt::format(
        "overmatch: the content pack {} cannot be played; `overmatch content check` lists its problems\n",
        EscapeForTerminal(content.string()));
}

}  // namespace overmatch
