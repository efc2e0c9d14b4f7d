#pragma once
// Makes text from the game (labels, typed names, object names) safe to print on a terminal:
// control characters, the line and paragraph separators (U+2028, U+2029), the direction
// embeddings, overrides and isolates (U+202A..U+202E, U+2066..U+2069) and bytes that are not
// UTF-8 are written as escapes (\n, \x1b, \u0085, \u2028, \u202e), so no text can move the
// cursor, change colours, reverse how a line reads or break the one-item-per-line output.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace overmatch {

// Printable UTF-8 is kept; backslashes are doubled so that an escape is never ambiguous.
std::string EscapeForTerminal(std::string_view text);
// The same escapes, except that backslashes (and, with `keepLineBreaks`, line breaks) are left
// as they are, so that a text escaped already passes unchanged: the last guard of the program's
// outputs (see TerminalStream) against a text that reached them unescaped.
std::string SanitizeForTerminal(std::string_view text, bool keepLineBreaks);
// The escaped text in double quotes, with inner quotes escaped.
std::string QuoteForTerminal(std::string_view text);
// One line of JSON: control characters, DEL, C1 controls and the line and paragraph
// separators as \u escapes, bytes that are not UTF-8 replaced, so that it is both valid JSON
// and safe on a terminal.
std::string JsonForTerminal(const nlohmann::json& value);

}  // namespace overmatch
