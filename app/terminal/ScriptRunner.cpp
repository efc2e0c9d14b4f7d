/*
 * Turns lines of text into console commands and turns what each one throws into an Outcome that
 * the loops act on. RunSetup, when used, goes before RunScript on the same stream; held_ and
 * nextNumber_ carry the first line it left alone and the count over to RunScript. RunInteractive
 * uses neither: it goes on after a refused or overlong line and ends at quit, at the end of input
 * or when an error of another kind comes out of the console.
 */
#include "terminal/ScriptRunner.h"

#include "terminal/CommandConsole.h"
#include "terminal/CommandError.h"
#include "terminal/LineEditor.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <limits>

namespace overmatch {

// A last line without '\n' still counts as a line, and the next call then gives End; a blank line
// returns at its '\n', so empty text after the loop means nothing was left. A line of exactly
// kMaxLineBytes passes, as its '\n' is tested before the size. With TooLong one excess byte is
// already taken and the rest of the line is still in the stream.
ScriptRunner::Read ScriptRunner::ReadLine(std::istream& in, std::string& text) {
    text.clear();
    char ch;
    while (in.get(ch)) {
        if (ch == '\n') return Read::Line;
        if (text.size() == kMaxLineBytes) return Read::TooLong;
        text += ch;
    }
    return text.empty() ? Read::End : Read::Line;
}

std::string ScriptRunner::TooLong() {
    return fmt::format("the line is longer than {} bytes, the most a script line may hold", kMaxLineBytes);
}

ScriptRunner::Outcome ScriptRunner::RunLine(const std::string& text, std::string& error) {
    try {
        ScriptLine line = ScriptLine::Parse(text);
        if (line.command() == "quit" || line.command() == "exit") {
            // Thrown inside the try, so `quit now` comes back as Failed with "usage: quit" and the
            // session goes on.
            if (line.argumentCount() != 0) throw CommandError(fmt::format("usage: {}", line.command()));
            return Outcome::Quit;
        }
        const bool changed = console_.Execute(line);
        // Asked after the command has run, and it wins over `changed`: a command that ends the
        // session gets no redraw.
        if (console_.ReportQuit()) return Outcome::Quit;
        return changed ? Outcome::Changed : Outcome::Done;
    } catch (const CommandError& e) {
        // A CommandError is the command's own refusal, which an interactive session survives;
        // whatever else is thrown becomes Broken below, which ends it.
        error = e.what();
        return Outcome::Failed;
    } catch (const std::exception& e) {
        error = fmt::format("internal error: {}", e.what());
        return Outcome::Broken;
    }
}

bool ScriptRunner::Show(std::string& error) {
    try {
        console_.Show();
        return true;
    } catch (const std::exception& e) {
        error = fmt::format("internal error: {}", e.what());
        return false;
    }
}

void ScriptRunner::ReportError(const std::string& label, long number, const std::string& error) {
    // Whatever the words it quotes hold, an error stays one line.
    err_ << fmt::format("{}:{}: error: {}\n", label, number, SanitizeForTerminal(error, false)) << std::flush;
}

bool ScriptRunner::RunSetup(std::istream& in, const std::string& label) {
    std::string text;
    while (!held_) {
        const Read read = ReadLine(in, text);
        if (read == Read::End) break;
        if (read == Read::TooLong) {
            ReportError(label, nextNumber_, TooLong());
            return false;
        }
        // Stays false when Parse throws, so a malformed line is held like the first ordinary
        // command.
        bool setup = false;
        try {
            const ScriptLine line = ScriptLine::Parse(text);
            setup = line.empty() || line.command() == "ads";
        } catch (const CommandError&) {
            // Left to RunScript, which reports it in its turn.
        }
        if (!setup) {
            held_ = std::move(text);
            return true;
        }
        const long number = nextNumber_++;
        std::string error;
        const Outcome outcome = RunLine(text, error);
        if (outcome == Outcome::Failed || outcome == Outcome::Broken) {
            ReportError(label, number, error);
            return false;
        }
    }
    // A script that cannot be read to its end is reported as RunScript reports it.
    return !in.bad() || RunScript(in, label);
}

bool ScriptRunner::RunScript(std::istream& in, const std::string& label) {
    std::string text;
    while (true) {
        // The held line was taken from the stream already, so it must run before anything more is
        // read.
        if (held_) {
            text = std::move(*held_);
            held_.reset();
        } else if (const Read read = ReadLine(in, text); read == Read::End) {
            break;
        } else if (read == Read::TooLong) {
            ReportError(label, nextNumber_, TooLong());
            return false;
        }
        const long number = nextNumber_++;
        std::string error;
        switch (RunLine(text, error)) {
            case Outcome::Done:
            case Outcome::Changed:
                break;
            case Outcome::Quit:
                return true;
            case Outcome::Failed:
            case Outcome::Broken:
                ReportError(label, number, error);
                return false;
        }
    }
    // ReadLine gives End for a read failure as well as for a true end; only the stream's bad state
    // tells them apart.
    if (in.bad()) {
        err_ << fmt::format("{}: error: the script could not be read to its end\n", label) << std::flush;
        return false;
    }
    return true;
}

bool ScriptRunner::RunInteractive(std::istream& in, LineEditor* editor) {
    const bool person = console_.servesPerson();
    if (person) {
        out_ << kOpeningLine << '\n';
        console_.BeginSession();
    }
    std::string text;
    // Each way out of the loop goes through here, so a person gets the summary after a failure
    // too.
    const auto end = [&](bool ok) {
        if (person) out_ << console_.SessionSummary() << '\n' << std::flush;
        return ok;
    };
    const auto broken = [&](const std::string& error) {
        err_ << "error: " << SanitizeForTerminal(error, false) << '\n' << std::flush;
        return end(false);
    };
    // The first screen is drawn before any command; later ones follow only a Changed outcome.
    if (std::string error; !Show(error)) return broken(error);
    while (true) {
        Read read = Read::Line;
        if (editor) {
            // The editor takes Ctrl-C as a key, so none can arrive while it reads.
            console_.ForgetStop();
            switch (editor->ReadLine(text)) {
                case LineEditor::Read::Line:
                    break;
                case LineEditor::Read::End:
                    read = Read::End;
                    break;
                case LineEditor::Read::Interrupted:
                    out_ << '\n' << kHowToQuit << '\n' << std::flush;
                    // Goes on with the outer loop, so the interrupted text is dropped and a new
                    // prompt begins.
                    continue;
            }
        } else {
            out_ << "> " << std::flush;
            read = ReadLine(in, text);
            // Here a stop can be asked for while the read waits, so it is forgotten after the
            // read; left pending, it could cut short the command just typed.
            console_.ForgetStop();
        }
        if (read == Read::End) break;
        if (read == Read::TooLong) {
            // Drops the rest of the overlong line, which would otherwise be read as the next
            // command.
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            err_ << "error: " << TooLong() << '\n' << std::flush;
            continue;
        }
        // Time stands still at the prompt; an empty line lets a second pass, as a glance at the
        // screen would.
        if (person && text.find_first_not_of(" \t\r") == std::string::npos) text = "wait 1";
        std::string error;
        switch (RunLine(text, error)) {
            case Outcome::Done:
                break;
            case Outcome::Changed:
                if (!Show(error)) return broken(error);
                break;
            case Outcome::Quit:
                return end(true);
            case Outcome::Failed:
                err_ << "error: " << SanitizeForTerminal(error, false) << '\n' << std::flush;
                break;
            case Outcome::Broken:
                return broken(error);
        }
    }
    // At the end of input the cursor may still stand behind the prompt; the line break keeps what
    // follows off that line.
    out_ << '\n';
    return end(true);
}

}  // namespace overmatch
