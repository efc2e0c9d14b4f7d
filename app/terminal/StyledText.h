#pragma once
// Text for a person at a colour terminal: runs of text, each with the look it is shown in. The
// looks are a fixed set, so that only the program's own colour codes ever reach the terminal;
// the text of every run is escaped on its way there like any other output (TerminalStream).

#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

enum class TextLook { Plain, Title, Usable, Blocked, Good, Warning, Bad, Hint };

class StyledText {
public:
    struct Run {
        TextLook look = TextLook::Plain;
        std::string text;
    };

    void Add(std::string_view text, TextLook look = TextLook::Plain);
    const std::vector<Run>& runs() const { return runs_; }
    // The text without its looks.
    std::string Plain() const;

private:
    std::vector<Run> runs_;
};

// The terminal's code that starts showing text in `look` (the reset code for Plain).
std::string_view LookCode(TextLook look);

}  // namespace overmatch
