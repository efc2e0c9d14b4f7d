#pragma once
// One script line through the host's command interpreter, as a test types it.

#include "terminal/CommandError.h"
#include "terminal/CommandInterpreter.h"
#include "terminal/ScriptLine.h"

#include <string>
#include <string_view>

namespace overmatch::testing {

// Runs one line; returns its error, or "" when it was carried out.
inline std::string RunCommand(CommandInterpreter& interpreter, std::string_view line) {
    try {
        interpreter.Execute(ScriptLine::Parse(line));
        return "";
    } catch (const CommandError& e) {
        return e.what();
    }
}

}  // namespace overmatch::testing
