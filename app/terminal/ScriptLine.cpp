/*
 * Splits one line of a script into words, the first being the command, and turns malformed quoting
 * into a CommandError. Parse keeps the original line and where each word starts in it, so that
 * RestFrom can hand back a free text exactly as typed. Quote goes the other way and writes a word
 * so that Parse reads it back unchanged.
 */
#include "terminal/ScriptLine.h"

#include "terminal/CommandError.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

// Counting '\r' as blank keeps the end of a CRLF line from sticking to the last word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

ScriptLine ScriptLine::Parse(std::string_view text) {
    ScriptLine line;
    line.line_ = std::string(text);
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        // A '#' opens a comment only where a word would start: `a#b` is one word.
        if (i == text.size() || text[i] == '#') break;
        Word word;
        word.start = i;
        if (text[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    word.text += c;
                    continue;
                }
                // A backslash at the very end leaves the word unclosed, which is reported below.
                if (i == text.size()) break;
                switch (const char e = text[i++]) {
                    case '"':
                    case '\\':
                        word.text += e;
                        break;
                    case 'n':
                        word.text += '\n';
                        break;
                    case 't':
                        word.text += '\t';
                        break;
                    default: {
                        // The character after the backslash, whole when it takes more than one byte.
                        std::size_t length = 1;
                        // In UTF-8 a byte from 0xC0 up leads a longer character and its followers
                        // have the form 10xxxxxx. For é, bytes C3 A9, length becomes 2, so the
                        // message does not cut the character in half.
                        if (static_cast<unsigned char>(e) >= 0xC0) {
                            while (length < 4 && i - 1 + length < text.size() &&
                                   (static_cast<unsigned char>(text[i - 1 + length]) & 0xC0) == 0x80) {
                                ++length;
                            }
                        }
                        throw CommandError(fmt::format("unknown escape in a quoted word: \\ followed by {}",
                                                       QuoteForTerminal(text.substr(i - 1, length))));
                    }
                }
            }
            if (!closed) throw CommandError("a quoted word is not closed");
            // `"a"b` is refused rather than read as one word or two.
            if (i < text.size() && !IsBlank(text[i]))
                throw CommandError("a quoted word must end before the next one");
        } else {
            while (i < text.size() && !IsBlank(text[i])) word.text += text[i++];
        }
        // An empty pair of quotes still adds a word, with empty text.
        line.words_.push_back(std::move(word));
    }
    return line;
}

std::string ScriptLine::Quote(std::string_view word) {
    std::string quoted = "\"";
    for (const char c : word) {
        switch (c) {
            case '"':
            case '\\':
                quoted += '\\';
                quoted += c;
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + '"';
}

const std::string& ScriptLine::command() const {
    // The result is a reference, so a blank or comment line needs an empty string that outlives
    // the call.
    static const std::string none;
    return words_.empty() ? none : words_.front().text;
}

std::string ScriptLine::RestFrom(std::size_t index) const {
    // The index counts from the word after the command, so 0 means words_[1]; at() throws when
    // there is no such word.
    const Word& first = words_.at(index + 1);
    if (first.quoted) {
        if (index + 2 < words_.size()) throw CommandError("nothing may follow a quoted text");
        return first.text;
    }
    // The tail comes from the raw line, so inner blanks, quotes and a '#' stay: `say a  b # c`
    // gives `a  b # c` for index 0.
    std::string rest = line_.substr(first.start);
    while (!rest.empty() && IsBlank(rest.back())) rest.pop_back();
    return rest;
}

}  // namespace overmatch
