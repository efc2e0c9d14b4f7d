/*
 * Runs lines of text as interpreter commands and decides after each whether to go on. RunLine
 * parses and executes one line and turns exceptions into an Outcome with a message, which the two
 * loops then act on. A script ends at Failed or Broken, while the prompt loop reports Failed and
 * reads on, ending at Broken, a quit or the end of input.
 */
#include "ScriptRunner.h"

#include "CommandError.h"
#include "CommandInterpreter.h"
#include "ScriptLine.h"

#include <fmt/format.h>

namespace overmatch {

ScriptRunner::Outcome ScriptRunner::RunLine(const std::string& text, std::string& error) {
    try {
        ScriptLine line = ScriptLine::Parse(text);
        // Handled before the interpreter sees the line. With an argument, as in `quit now`, the
        // throw lands in the handler below and the line counts as Failed, not as a quit.
        if (line.command() == "quit" || line.command() == "exit") {
            if (line.argumentCount() != 0) throw CommandError(fmt::format("usage: {}", line.command()));
            return Outcome::Quit;
        }
        const bool changed = interpreter_.Execute(line);
        // Asked before `changed` is looked at, so a command that ends the session does not have
        // the screen shown again.
        if (interpreter_.ReportQuit()) return Outcome::Quit;
        return changed ? Outcome::Changed : Outcome::Done;
    } catch (const CommandError& e) {
        error = e.what();
        return Outcome::Failed;
    } catch (const std::exception& e) {
        error = fmt::format("internal error: {}", e.what());
        return Outcome::Broken;
    }
}

bool ScriptRunner::RunScript(std::istream& in, const std::string& label) {
    std::string text;
    for (long number = 1; std::getline(in, text); ++number) {
        std::string error;
        switch (RunLine(text, error)) {
            case Outcome::Done:
            case Outcome::Changed:
                break;
            case Outcome::Quit:
                return true;
            case Outcome::Failed:
            case Outcome::Broken:
                err_ << fmt::format("{}:{}: error: {}\n", label, number, error) << std::flush;
                return false;
        }
    }
    // getline stops on a read failure as well as at the end, and only bad() tells the two apart.
    if (in.bad()) {
        err_ << fmt::format("{}: error: the script could not be read to its end\n", label) << std::flush;
        return false;
    }
    return true;
}

bool ScriptRunner::RunInteractive(std::istream& in) {
    interpreter_.Show();
    std::string text;
    while (true) {
        out_ << "> " << std::flush;
        if (!std::getline(in, text)) break;
        std::string error;
        switch (RunLine(text, error)) {
            case Outcome::Done:
                break;
            case Outcome::Changed:
                interpreter_.Show();
                break;
            case Outcome::Quit:
                return true;
            case Outcome::Failed:
                err_ << "error: " << error << '\n' << std::flush;
                break;
            case Outcome::Broken:
                err_ << "error: " << error << '\n' << std::flush;
                return false;
        }
    }
    out_ << '\n';
    return true;
}

}  // namespace overmatch
