/*
 * Puts a line-collecting buffer between an ostream and its target. Ordinary output gathers in
 * pending_ and is escaped when a line ends or a flush comes. The terminal's own codes would be
 * escaped there too, so WriteStyled and ClearLine write to the target directly, after a flush that
 * keeps the order.
 */
#include "terminal/TerminalStream.h"

#include "terminal/StyledText.h"
#include "terminal/TerminalText.h"

#include <string>

namespace overmatch {
namespace {

class SanitizingBuffer : public std::streambuf {
public:
    explicit SanitizingBuffer(std::ostream& target) : target_(target) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pending_ += traits_type::to_char_type(c);
        if (c == '\n') HandOn(pending_.size());
        return c;
    }

    // Hands on up to the last '\n': of "ab\ncd" the target gets "ab\n", while "cd" waits for more
    // text or a flush.
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        const std::size_t lineEnd = pending_.rfind('\n');
        if (lineEnd != std::string::npos) HandOn(lineEnd + 1);
        return count;
    }

    int sync() override {
        HandOn(pending_.size());
        target_.flush();
        return target_ ? 0 : -1;
    }

private:
    // Lines are escaped whole, so that a character is never cut between two writes.
    void HandOn(std::size_t length) {
        if (length == 0) return;
        target_ << SanitizeForTerminal(std::string_view(pending_).substr(0, length), true);
        pending_.erase(0, length);
    }

    std::ostream& target_;
    std::string pending_;
};

}  // namespace

TerminalStream::TerminalStream(std::ostream& target)
    : std::ostream(nullptr), target_(target), buffer_(std::make_unique<SanitizingBuffer>(target)) {
    // The base is constructed before buffer_ exists, so it starts with no buffer and in a bad
    // state; setting the buffer here also clears that state.
    rdbuf(buffer_.get());
}

// Runs while buffer_ is still alive, so an unfinished last line reaches the target, which must
// outlive this stream.
TerminalStream::~TerminalStream() { flush(); }

void TerminalStream::WriteStyled(const StyledText& text, bool colour) {
    flush();
    for (const StyledText::Run& run : text.runs()) {
        const bool coloured = colour && run.look != TextLook::Plain;
        if (coloured) target_ << LookCode(run.look);
        target_ << SanitizeForTerminal(run.text, true);
        if (coloured) target_ << LookCode(TextLook::Plain);
    }
    target_.flush();
}

void TerminalStream::ClearLine() {
    flush();
    target_ << "\r\x1b[2K";
    target_.flush();
}

}  // namespace overmatch
