#pragma once
// One script line through the terminal's command console, as a test types it.

#include "terminal/CommandConsole.h"
#include "terminal/CommandError.h"
#include "terminal/ScriptLine.h"

#include <string>
#include <string_view>

namespace overmatch::test {

// Runs one line; returns its error, or "" when it was carried out.
inline std::string RunCommand(CommandConsole& console, std::string_view line) {
    try {
        console.Execute(ScriptLine::Parse(line));
        return "";
    } catch (const CommandError& e) {
        return e.what();
    }
}

}  // namespace overmatch::test
