#include "cli/StartupReport.h"

#include "platform/engine/core/Log.h"
#include "terminal/TerminalText.h"

namespace overmatch {

void ReportLoggedProblems(const Log& log, std::size_t from, std::ostream& err) {
    const auto& lines = log.Lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].level == LogLevel::Info) continue;
        err << "overmatch: " << ToString(lines[i].level) << ": " << EscapeForTerminal(lines[i].text) << '\n';
    }
    err.flush();
}

}  // namespace overmatch
