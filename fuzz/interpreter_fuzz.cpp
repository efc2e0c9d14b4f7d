// Feeds arbitrary command lines to the host's command interpreter, one a line, on a game session
// built as `overmatch play` builds it over the shipped content pack, from the smoke scene (a `load`
// reaches the others; the profile is the one the level selection leaves for story one's first
// level). A command may be refused with a CommandError; it must never crash, throw anything
// else, or print or report a text that could act on a terminal.

#include "platform/engine/content/ContentPack.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "session/GameSession.h"
#include "terminal/CommandConsole.h"
#include "terminal/CommandError.h"
#include "terminal/NumberText.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

using namespace overmatch;

namespace {

constexpr std::size_t kMostLines = 24;
// A number of seconds, frames or shots above this makes a line run for too long to fuzz; far
// larger ones are kept, as the commands refuse them before any frame runs.
constexpr double kMostTime = 30;
constexpr double kRefusedAnyway = 1e12;

// Lines that let time pass are kept short; every other command runs at most a few frames.
bool TakesTooLong(const ScriptLine& line) {
    const std::string& command = line.command();
    if (command != "wait" && command != "frames" && command != "until" && command != "shoot" &&
        command != "timescale") {
        return false;
    }
    for (std::size_t i = 0; i < line.argumentCount(); ++i) {
        const auto number = ParseFiniteDouble(line.argument(i));
        if (!number) continue;
        if (command == "timescale" && *number > kMostTime) return true;
        if (*number > kMostTime && *number < kRefusedAnyway) return true;
    }
    return false;
}

void RequireSafe(std::string_view text, bool keepLineBreaks, const char* what) {
    if (SanitizeForTerminal(text, keepLineBreaks) != text) {
        std::fprintf(stderr, "%s holds text that is not escaped: %s\n", what,
                     EscapeForTerminal(text).c_str());
        std::abort();
    }
}

const std::shared_ptr<const ContentPack>& ShippedContent() {
    static const std::shared_ptr<const ContentPack> pack = [] {
        std::vector<ContentError> errors;
        auto opened = ContentPack::Open(OVERMATCH_CONTENT_DIR, errors);
        if (!opened) {
            std::fprintf(stderr, "the shipped content does not open\n");
            std::abort();
        }
        return std::make_shared<const ContentPack>(std::move(*opened));
    }();
    return pack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameSession session({.frameDuration = 0.1});
    std::vector<ContentError> errors;
    if (!session.InstallContent(ShippedContent(), errors)) std::abort();
    auto store = std::make_shared<MemoryPreferenceStore>();
    PlayerPrefsManager prefs(*store);
    prefs.SetMode(1);
    prefs.SetSMap(1);
    prefs.SetCurrentLevelOfStoryOne(1);
    prefs.SetLevelsOfStory_One(1);
    prefs.SetGameDifficulty(1);
    session.UseProfile(store);
    session.InstallServices("/dev/null");
    if (!session.Start("Smoke")) std::abort();

    std::ostringstream out;
    // Inputs of odd length are answered in JSON.
    CommandConsole console(session.world(), out, size % 2 == 1, session.events());
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string text;
    for (std::size_t n = 0; n < kMostLines && std::getline(lines, text); ++n) {
        try {
            const ScriptLine line = ScriptLine::Parse(text);
            if (TakesTooLong(line)) continue;
            console.Execute(line);
            if (console.ReportQuit()) break;
        } catch (const CommandError& e) {
            RequireSafe(e.what(), false, "an error");
        }
    }
    RequireSafe(out.str(), true, "the output");
    return 0;
}
