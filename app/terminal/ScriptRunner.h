#pragma once
// Feeds lines to the terminal's command console: from a script (a file, or standard input when
// it is not a terminal), stopping at the first error, reported as "script.txt:12: error: ...";
// or from a person at the terminal, with a prompt, the screen shown again after each command that
// may have changed it, and every bad command survived. A person (a console that serves one) is
// told first how time passes, may let a second pass with an empty line, and is told at the end
// what the session came to.

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace overmatch {

class CommandConsole;
class LineEditor;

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
    // Ends at the end of input or with `quit`; false only when game code failed. Lines come
    // from the editor when there is one, else from `in` after a plain prompt.
    bool RunInteractive(std::istream& in, LineEditor* editor);

    static constexpr std::string_view kOpeningLine =
        "Time stands still at the prompt: it passes only with `wait SECONDS`, `until ...` or an empty "
        "line (1 s); `help` lists the commands.";
    static constexpr std::string_view kHowToQuit =
        "Ctrl-C stops a `wait` or an `until`; `quit`, `exit` or Ctrl-D ends the session.";

private:
    enum class Read { Line, End, TooLong };
    // The next line without its line end, as std::getline gives it, but never more than
    // kMaxLineBytes of it.
    static Read ReadLine(std::istream& in, std::string& text);
    static std::string TooLong();

    enum class Outcome { Done, Changed, Quit, Failed, Broken };
    // Broken: game code threw in the middle of a frame, so the world cannot be trusted further.
    Outcome RunLine(const std::string& text, std::string& error);
    // Draws the screen as a command's answer is guarded: an error in it ends the session through
    // the caller, which still keeps the profile.
    bool Show(std::string& error);
    void ReportError(const std::string& label, long number, const std::string& error);

    CommandConsole& console_;
    std::ostream& out_;
    std::ostream& err_;
    // The first line RunSetup did not carry out, and the number of the next line to read.
    std::optional<std::string> held_;
    long nextNumber_ = 1;
};

}  // namespace overmatch
