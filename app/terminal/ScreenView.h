#pragma once
// The screen as a person at a terminal reads it: the same lines that `show` prints, with panel
// titles, usable and blocked controls, health bars and the result line in their looks, a run
// of like controls that cannot be used folded into one line ("Level 2" … "Level 18"), every
// line wrapped to the terminal's width, and what is pending underneath. Scripts never see it.

#include "terminal/StyledText.h"

#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class Screen;

class ScreenView {
public:
    // `width` in columns; 0 leaves lines unwrapped.
    explicit ScreenView(int width) : width_(width) {}

    // `screen` is the screen `show` listed; `rest` what `show` printed after its panels (the
    // level, the advert), escaped already; `pending` the lines of what is pending.
    StyledText Render(const Screen& screen, std::string_view rest,
                      const std::vector<std::string>& pending) const;

private:
    void AddLine(StyledText& out, const StyledText& line) const;

    int width_;
};

}  // namespace overmatch
