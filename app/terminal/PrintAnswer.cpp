#include "terminal/PrintAnswer.h"

#include "terminal/TerminalText.h"

namespace overmatch {

void PrintAnswer(std::ostream& out, bool json, const std::string& text, nlohmann::json answer,
                 std::string_view command) {
    if (json) {
        answer["command"] = command;
        out << JsonForTerminal(answer) << '\n';
    } else {
        out << text;
        if (!text.empty() && text.back() != '\n') out << '\n';
    }
    out.flush();
}

}  // namespace overmatch
