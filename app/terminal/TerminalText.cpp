#include "terminal/TerminalText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>

namespace overmatch {
namespace {

// The length of the well-formed UTF-8 sequence at `text[i]` and its code point, or 0 when the
// bytes there are not one (overlong forms and surrogates included).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    codePoint = cp;
    return length;
}

// Characters that print nothing yet act on what follows: the C1 controls, the line and
// paragraph separators, and the direction embeddings, overrides and isolates, which would let
// a name reverse how the rest of its line reads.
bool ActsUnseen(char32_t cp) {
    return (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

struct EscapeRules {
    bool quoted = false;           // inner double quotes are escaped
    bool keepBackslashes = false;  // a backslash stands for itself (the text may be escaped already)
    bool keepLineBreaks = false;   // '\n' stays a line break
};

void Escape(std::string_view text, EscapeRules rules, std::string& out) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) {
            out += fmt::format("\\x{:02x}", static_cast<std::uint8_t>(text[i]));
            ++i;
            continue;
        }
        switch (cp) {
            case '\n':
                out += rules.keepLineBreaks ? "\n" : "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += rules.keepBackslashes ? "\\" : "\\\\";
                break;
            case '"':
                out += rules.quoted ? "\\\"" : "\"";
                break;
            default:
                if (cp < 0x20 || cp == 0x7F) {
                    out += fmt::format("\\x{:02x}", static_cast<unsigned>(cp));
                } else if (ActsUnseen(cp)) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(cp));
                } else {
                    out.append(text.substr(i, length));
                }
        }
        i += length;
    }
}

}  // namespace

std::string EscapeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Escape(text, {}, out);
    return out;
}

std::string SanitizeForTerminal(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    Escape(text, {.keepBackslashes = true, .keepLineBreaks = keepLineBreaks}, out);
    return out;
}

std::string QuoteForTerminal(std::string_view text) {
    std::string out = "\"";
    Escape(text, {.quoted = true}, out);
    out += '"';
    return out;
}

std::string JsonForTerminal(const nlohmann::json& value) {
    const std::string dumped = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The dump escapes the C0 controls already; DEL, the C1 controls (U+0080..U+009F, two
    // bytes C2 80..C2 9F) and the other characters that act unseen (three bytes E2 80 xx or
    // E2 81 xx) can only stand inside strings, where \u escapes mean the same.
    std::string out;
    out.reserve(dumped.size());
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(dumped[k]); };
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        const unsigned char c = byte(i);
        if (c == 0x7F) {
            out += "\\u007f";
        } else if (c == 0xC2 && i + 1 < dumped.size() && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) {
            out += fmt::format("\\u{:04x}", byte(++i));
        } else if (c == 0xE2 && i + 2 < dumped.size() && (byte(i + 1) == 0x80 || byte(i + 1) == 0x81) &&
                   ActsUnseen(0x2000 + ((byte(i + 1) & 0x3Fu) << 6) + (byte(i + 2) & 0x3Fu))) {
            out += fmt::format("\\u{:04x}", 0x2000 + ((byte(i + 1) & 0x3Fu) << 6) + (byte(i + 2) & 0x3Fu));
            i += 2;
        } else {
            out += dumped[i];
        }
    }
    return out;
}

}  // namespace overmatch
