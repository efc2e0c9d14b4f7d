#pragma once
// Runs one script line on the host's command interpreter, as the host's command tests do.

#include "CommandError.h"
#include "CommandInterpreter.h"
#include "ScriptLine.h"

#include <string>
#include <string_view>

namespace overmatch::testing {

// Returns the line's error, or "" when it was carried out.
inline std::string RunLine(CommandInterpreter& interpreter, std::string_view line) {
    try {
        interpreter.Execute(ScriptLine::Parse(line));
        return "";
    } catch (const CommandError& e) {
        return e.what();
    }
}

}  // namespace overmatch::testing
