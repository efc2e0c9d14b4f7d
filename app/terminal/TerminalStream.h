#pragma once
// What the host program writes to standard output and standard error passes through this
// stream on its way there: control characters and bytes that are not UTF-8 are escaped and
// line breaks kept, so that no text, however it reached an answer or an error message, can act
// on the terminal. Text escaped already (EscapeForTerminal, QuoteForTerminal, JsonForTerminal)
// passes unchanged. Whole lines are handed on; a flush hands on the rest. A colour terminal's
// codes reach it only through WriteStyled, from the fixed set of looks.

#include <memory>
#include <ostream>
#include <streambuf>

namespace overmatch {

class StyledText;

class TerminalStream : public std::ostream {
public:
    explicit TerminalStream(std::ostream& target);
    ~TerminalStream() override;
    TerminalStream(const TerminalStream&) = delete;
    TerminalStream& operator=(const TerminalStream&) = delete;

    // Writes the runs after what was written before them, escaped like all text, each in its
    // look when `colour` is set.
    void WriteStyled(const StyledText& text, bool colour);
    // Takes the cursor back to the start of the line and clears it, for a line that shows
    // progress in place; only for a stream that is a terminal.
    void ClearLine();

private:
    std::ostream& target_;
    std::unique_ptr<std::streambuf> buffer_;
};

}  // namespace overmatch
