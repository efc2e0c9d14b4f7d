#pragma once
// Feeds lines to the command interpreter: from a script (a file, or standard input when it is
// not a terminal), stopping at the first error, reported as "script.txt:12: error: ..."; or
// from a person at the terminal, with a prompt, the screen shown again after each command that
// may have changed it, and every bad command survived.

#include <istream>
#include <ostream>
#include <string>

namespace overmatch {

class CommandInterpreter;

class ScriptRunner {
public:
    ScriptRunner(CommandInterpreter& interpreter, std::ostream& out, std::ostream& err)
        : interpreter_(interpreter), out_(out), err_(err) {}

    // True when every line was carried out (or `quit` ended the script early).
    bool RunScript(std::istream& in, const std::string& label);
    // Ends at the end of input or with `quit`; false only when game code failed.
    bool RunInteractive(std::istream& in);

private:
    enum class Outcome { Done, Changed, Quit, Failed, Broken };
    // Broken: game code threw in the middle of a frame, so the world cannot be trusted further.
    Outcome RunLine(const std::string& text, std::string& error);

    CommandInterpreter& interpreter_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace overmatch
