#pragma once
// What the host program writes to standard output and standard error passes through this
// stream on its way there: control characters and bytes that are not UTF-8 are escaped and
// line breaks kept, so that no text, however it reached an answer or an error message, can act
// on the terminal. Text escaped already (EscapeForTerminal, QuoteForTerminal, JsonForTerminal)
// passes unchanged. Whole lines are handed on; a flush hands on the rest.

#include <memory>
#include <ostream>
#include <streambuf>

namespace overmatch {

class TerminalStream : public std::ostream {
public:
    explicit TerminalStream(std::ostream& target);
    ~TerminalStream() override;
    TerminalStream(const TerminalStream&) = delete;
    TerminalStream& operator=(const TerminalStream&) = delete;

private:
    std::unique_ptr<std::streambuf> buffer_;
};

}  // namespace overmatch
