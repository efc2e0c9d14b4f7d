#pragma once
// Feeds lines to the terminal's command console: from a script (a file, or standard input when
// it is not a terminal), stopping at the first error, reported as "script.txt:12: error: ...";
// or from a person at the terminal, with a prompt, the screen shown again after each command that
// may have changed it, and every bad command survived.

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace overmatch {

class CommandConsole;

class ScriptRunner {
public:
    // The longest line a script may have. A script without line ends (a link to /dev/zero) is
    // refused at its first line instead of being read until memory runs out.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    ScriptRunner(CommandConsole& console, std::ostream& out, std::ostream& err)
        : console_(console), out_(out), err_(err) {}

    // Carries out the script's leading lines that must hold before the game's first frame: blank
    // lines, comments and `ads` settings, up to the first other line, which RunScript then
    // starts with. False when one of them failed (reported as RunScript reports errors).
    bool RunSetup(std::istream& in, const std::string& label);
    // True when every line was carried out (or `quit` ended the script early). Continues after
    // the lines RunSetup read, with their numbering.
    bool RunScript(std::istream& in, const std::string& label);
    // Ends at the end of input or with `quit`; false only when game code failed.
    bool RunInteractive(std::istream& in);

private:
    enum class Read { Line, End, TooLong };
    // The next line without its line end, as std::getline gives it, but never more than
    // kMaxLineBytes of it.
    static Read ReadLine(std::istream& in, std::string& text);
    static std::string TooLong();

    enum class Outcome { Done, Changed, Quit, Failed, Broken };
    // Broken: game code threw in the middle of a frame, so the world cannot be trusted further.
    Outcome RunLine(const std::string& text, std::string& error);
    void ReportError(const std::string& label, long number, const std::string& error);

    CommandConsole& console_;
    std::ostream& out_;
    std::ostream& err_;
    // The first line RunSetup did not carry out, and the number of the next line to read.
    std::optional<std::string> held_;
    long nextNumber_ = 1;
};

}  // namespace overmatch
