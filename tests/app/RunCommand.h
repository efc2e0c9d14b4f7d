#pragma once
// One script line through the host's command interpreter, as a test types it.

#include "CommandError.h"
#include "CommandInterpreter.h"
#include "ScriptLine.h"

#include <string>
#include <string_view>

namespace overmatch::test {

// Runs one line; returns its error, or "" when it was carried out.
inline std::string RunCommand(CommandInterpreter& interpreter, std::string_view line) {
    try {
        interpreter.Execute(ScriptLine::Parse(line));
        return "";
    } catch (const CommandError& e) {
        return e.what();
    }
}

}  // namespace overmatch::test
