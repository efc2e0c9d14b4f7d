#include "cli/PlayCommand.h"

#include "battle/PvPMatchChoice.h"
#include "battle/PvPMatchManager.h"
#include "cli/FileInput.h"
#include "cli/HostPaths.h"
#include "cli/HostSession.h"
#include "cli/StartupReport.h"
#include "platform/engine/content/ContentPack.h"
#include "platform/engine/core/World.h"
#include "platform/services/ProfileFiles.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "session/GameSession.h"
#include "terminal/CommandConsole.h"
#include "terminal/LineEditor.h"
#include "terminal/ScriptRunner.h"
#include "terminal/TerminalCapabilities.h"
#include "terminal/TerminalInterrupt.h"
#include "terminal/TerminalStream.h"
#include "terminal/TerminalText.h"

#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace overmatch {

namespace {

// Whether a scene's file holds a match manager: such a scene is started as the team-battle
// menus start it, in team battle's play mode, whatever mode the profile was left in. A file
// that does not read is left to the scene loader to report.
bool IsMatchScene(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    const auto holds = [](const auto& self, const nlohmann::json& node) -> bool {
        if (node.is_object()) {
            const auto kind = node.find("kind");
            if (kind != node.end() && kind->is_string() && *kind == PvPMatchManager::kKindName) return true;
        }
        if (!node.is_structured()) return false;
        for (const nlohmann::json& child : node) {
            if (self(self, child)) return true;
        }
        return false;
    };
    return !scene.is_discarded() && holds(holds, scene);
}

// The profile's own file that `events` would write over, if it names one: the database, its
// journals, its lock, the terminal's history or the log beside it. Lines of events appended to any of them
// would damage the profile or its lock.
std::optional<std::filesystem::path> ProfileFileNamed(const std::filesystem::path& events,
                                                      const std::filesystem::path& profile) {
    const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
        std::error_code ecA, ecB, ecSame;
        const auto canonicalA = std::filesystem::weakly_canonical(a, ecA);
        const auto canonicalB = std::filesystem::weakly_canonical(b, ecB);
        if (!ecA && !ecB && canonicalA == canonicalB) return true;
        // Another name of one file (a hard link) is the same file too.
        return std::filesystem::equivalent(a, b, ecSame) && !ecSame;
    };
    std::vector<std::filesystem::path> own = ProfileFiles::StoreFiles(profile);
    own.push_back(BesideProfile(profile, "overmatch.log"));
    own.push_back(ProfileFiles::HistoryFile(profile));
    for (const auto& file : own) {
        if (same(events, file)) return file;
    }
    return std::nullopt;
}

}  // namespace

int RunPlay(const HostOptions& host, const PlayOptions& play, std::istream& in, bool interactive,
            TerminalStream& out, std::ostream& err) {
    std::string error;
    const auto profile = ProfilePath(host.profile, error);
    const auto content = profile ? ContentPath(host.content, error) : std::nullopt;
    if (!profile || !content) {
        err << "overmatch: " << error << '\n';
        return kExitUsage;
    }
    if (play.events) {
        if (auto own = ProfileFileNamed(*play.events, *profile)) {
            err << fmt::format("overmatch: --events {} is the profile's own file {}; name another file\n",
                               EscapeForTerminal(play.events->string()), EscapeForTerminal(own->string()));
            return kExitUsage;
        }
    }
    std::ifstream scriptFile;
    if (play.script) {
        // A directory opens like a file and reads as nothing: refuse it as a missing script is.
        std::error_code ec;
        if (std::filesystem::is_directory(*play.script, ec)) {
            err << fmt::format("overmatch: cannot read the script {}: not a file (a directory)\n",
                               EscapeForTerminal(play.script->string()));
            return kExitUsage;
        }
        errno = 0;
        scriptFile.open(*play.script);
        if (!scriptFile) {
            const int reason = errno;
            err << fmt::format("overmatch: cannot read the script {}: {}\n",
                               EscapeForTerminal(play.script->string()),
                               reason ? std::generic_category().message(reason) : "it cannot be opened");
            return kExitUsage;
        }
    } else if (!interactive) {
        // Input that cannot be read at all (a directory) would read as an empty script.
        if (auto failure = ReadFailure(in)) {
            err << fmt::format("overmatch: cannot read standard input: {}\n", EscapeForTerminal(*failure));
            return kExitUsage;
        }
    }

    int status = kExitOk;
    const auto opened = HostSession::Open(host,
                                          {.profile = *profile,
                                           .content = *content,
                                           .frameRate = play.frameRate,
                                           .fresh = play.fresh,
                                           .scene = play.scene,
                                           .events = play.events},
                                          err, status);
    if (!opened) return status;
    GameSession& session = opened->session();
    World& world = session.world();
    SqlitePreferenceStore* store = &opened->store();
    const std::string& scene = opened->scene();
    const auto leave = [&](int code) { return opened->Leave(code, err); };

    CommandConsole console(world, out, host.json, session.events());
    ScriptRunner runner(console, out, err);
    // A person at the terminal; a program that reads JSON gets exactly what a script gets.
    std::optional<TerminalInterrupt> interrupt;
    std::optional<LineEditor> editor;
    if (interactive && !host.json) {
        interrupt.emplace();
        const bool outIsTerminal = isatty(STDOUT_FILENO) == 1;
        console.ServePerson({.stop = &*interrupt,
                             .screen = outIsTerminal ? &out : nullptr,
                             .colour = outIsTerminal && TerminalTakesColour()});
        if (outIsTerminal) {
            editor.emplace(ProfileFiles::HistoryFile(*profile),
                           [&console](bool commandWord) { return console.Candidates(commandWord); });
        }
    }
    // A script's leading `ads` lines hold from the first frame on, when the game's advert
    // manager starts the networks.
    std::istream* script = play.script   ? static_cast<std::istream*>(&scriptFile)
                           : interactive ? nullptr
                                         : &in;
    const std::string label = play.script ? EscapeForTerminal(play.script->string()) : "<stdin>";
    if (script && !runner.RunSetup(*script, label)) return leave(kExitFailure);

    if (play.matchType) world.State<PvPMatchChoice>().matchType = play.matchType;
    if (IsMatchScene(session.pack()->ScenePath(scene)))
        PlayerPrefsManager(*store).SetMode(PlayerPrefsManager::TeamBattleMode);
    const std::size_t beforeLoad = world.log().Lines().size();
    if (!session.Start(scene)) {
        ReportLoggedProblems(world.log(), beforeLoad, err);
        err << fmt::format("overmatch: scene {} could not be loaded\n", QuoteForTerminal(scene));
        return leave(kExitFailure);
    }

    const bool ok =
        script ? runner.RunScript(*script, label) : runner.RunInteractive(in, editor ? &*editor : nullptr);
    return leave(ok ? kExitOk : kExitFailure);
}

}  // namespace overmatch
