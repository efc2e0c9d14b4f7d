/*
 * Collects text as runs and maps each look to its terminal code.
 */
#include "terminal/StyledText.h"

namespace overmatch {

// Neighbouring runs never share a look and none is empty: adding "a" and "b" both as Good leaves
// one run "ab".
void StyledText::Add(std::string_view text, TextLook look) {
    if (text.empty()) return;
    if (!runs_.empty() && runs_.back().look == look) {
        runs_.back().text += text;
    } else {
        runs_.push_back(Run{look, std::string(text)});
    }
}

std::string StyledText::Plain() const {
    std::string out;
    for (const Run& run : runs_) out += run.text;
    return out;
}

// The codes do not reset what was set before them, so a writer sends the Plain code after a
// coloured run, or bold and faint would carry over.
std::string_view LookCode(TextLook look) {
    switch (look) {
        case TextLook::Plain:
            return "\x1b[0m";
        case TextLook::Title:
            return "\x1b[1;36m";
        case TextLook::Usable:
            return "\x1b[1;32m";
        case TextLook::Blocked:
            return "\x1b[2m";
        case TextLook::Good:
            return "\x1b[32m";
        case TextLook::Warning:
            return "\x1b[33m";
        case TextLook::Bad:
            return "\x1b[31m";
        case TextLook::Hint:
            return "\x1b[3;35m";
    }
    return "\x1b[0m";
}

}  // namespace overmatch
