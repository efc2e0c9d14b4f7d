/*
 * Writes one answer and flushes it at once; the JSON form sets "command" on a copy, leaving the
 * caller's answer as it was.
 */
#include "terminal/PrintAnswer.h"

#include "terminal/TerminalText.h"

namespace overmatch {

void PrintAnswer(std::ostream& out, bool json, const Answer& answer) {
    if (json) {
        nlohmann::json line = answer.json;
        line["command"] = answer.command;
        out << JsonForTerminal(line) << '\n';
    } else {
        out << answer.text;
        if (!answer.text.empty() && answer.text.back() != '\n') out << '\n';
    }
    out.flush();
}

}  // namespace overmatch
