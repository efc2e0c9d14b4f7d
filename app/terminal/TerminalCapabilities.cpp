/*
 * Asks the system and the environment about standard output, afresh on each call, so a resized
 * window is noticed.
 */
#include "terminal/TerminalCapabilities.h"

#include "terminal/NumberText.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace overmatch {

int TerminalColumns() {
    winsize size{};
    // A terminal may report 0 columns when it does not know its size; that falls through to
    // COLUMNS like a failed call.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS")) {
        if (auto n = ParseInt(columns); n && *n > 0) return *n;
    }
    return 80;
}

bool TerminalTakesColour() {
    const char* noColour = std::getenv("NO_COLOR");
    if (noColour && *noColour) return false;
    const char* term = std::getenv("TERM");
    if (!term || !*term || std::string_view(term) == "dumb") return false;
    return isatty(STDOUT_FILENO) == 1;
}

}  // namespace overmatch
