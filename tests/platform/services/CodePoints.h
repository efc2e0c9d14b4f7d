/*
 * Converts between hex code points and UTF-8 bytes with two stateless functions. One encodes each
 * whitespace-separated token and appends its bytes; the other takes the sequence length from each
 * lead byte and prints uppercase hex, padded to four digits.
 */
#pragma once
// Texts written as code points in space-separated hex, as the Unicode charts name them, and back.

#include <cstdio>
#include <sstream>
#include <string>

namespace overmatch::test {

inline std::string Utf8Of(const std::string& codePoints) {
    std::istringstream in(codePoints);
    std::string out;
    std::string hex;
    while (in >> hex) {
        // A token that does not begin as a hex number makes stoul throw.
        const auto c = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // For 20AC the parts are 2, 02 and 2C, which give the bytes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline std::string CodePointsOf(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        unsigned c = lead;
        size_t n = 1;
        if (lead >= 0xF0) {
            c = lead & 0x07u, n = 4;
        } else if (lead >= 0xE0) {
            c = lead & 0x0Fu, n = 3;
        } else if (lead >= 0xC0) {
            c = lead & 0x1Fu, n = 2;
        }
        // A sequence cut short by the end of the text keeps the bits read so far.
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        i += n;
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%04X", c);
        if (!out.empty()) out += ' ';
        out += buffer;
    }
    return out;
}

}  // namespace overmatch::test
