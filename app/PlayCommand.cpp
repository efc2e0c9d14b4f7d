/*
 * Plays one session from start to exit code. RunPlay settles the paths and the script first, then
 * builds the world, content, profile store, analytics and adverts, loads the opening scene and
 * hands over to a ScriptRunner. The order matters: input errors end the run before a log file or
 * profile is touched, and the store and sink are in the world before the first scene loads. Bad
 * options or input give kExitUsage, later failures mostly kExitFailure.
 */
#include "PlayCommand.h"

#include "CommandInterpreter.h"
#include "FileInput.h"
#include "GameContent.h"
#include "GameKinds.h"
#include "HostAdverts.h"
#include "HostAnalyticsSink.h"
#include "HostLog.h"
#include "HostPaths.h"
#include "ProfileProblems.h"
#include "ScriptRunner.h"
#include "StartupReport.h"
#include "TerminalText.h"
#include "platform/engine/content/ContentPack.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/core/World.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/RecordingDevice.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "profile/ProfileServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace overmatch {

namespace {

void PrintContentErrors(const std::vector<ContentError>& errors, std::ostream& err) {
    for (const auto& e : errors) err << "overmatch: content: " << EscapeForTerminal(e.ToString()) << '\n';
}

}  // namespace

int RunPlay(const HostOptions& host, const PlayOptions& play, std::istream& in, bool interactive,
            std::ostream& out, std::ostream& err) {
    std::string error;
    const auto profile = ProfilePath(host.profile, error);
    // Looked up only once the profile path is known, so `error` holds the first failure and not a
    // later one.
    const auto content = profile ? ContentPath(host.content, error) : std::nullopt;
    if (!profile || !content) {
        err << "overmatch: " << error << '\n';
        return kExitUsage;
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
        // Cleared because a stream need not set errno when it fails to open. A value still 0 below
        // means that no cause is known, and a general message is used.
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

    // The registry outlives the world: the world's scene source reads kinds from it.
    KindRegistry kinds;
    RegisterGameKinds(kinds);
    World world(host.seed);
    std::string logProblem;
    world.log().SetOutput(MakeHostLogger(BesideProfile(*profile, "overmatch.log"), host.verbose, logProblem));
    if (!logProblem.empty()) err << "overmatch: warning: " << EscapeForTerminal(logProblem) << '\n';
    // A rate of 50 gives frames of 0.02 s. The interpreter turns seconds into frames with this
    // value.
    world.SetFrameDuration(1.0 / play.frameRate);

    std::vector<ContentError> errors;
    auto pack = ContentPack::Open(*content, errors);
    // Without a pack the install is skipped. Both steps add to the same error list, so one report
    // covers either failure.
    if (!pack || !InstallGameContent(world, kinds, *pack, errors)) {
        PrintContentErrors(errors, err);
        err << fmt::format(
            "overmatch: the content pack {} cannot be played; `overmatch content check` lists its problems\n",
            EscapeForTerminal(content->string()));
        return kExitFailure;
    }

    const auto& scenes = pack->scenes();
    // Without --scene the game starts at the first scene of the build list.
    const std::string scene = play.scene.value_or(scenes.front());
    if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
        std::string list;
        for (const auto& s : scenes) list += (list.empty() ? "" : ", ") + s;
        err << fmt::format("overmatch: --scene {} is not in the build list ({})\n", QuoteForTerminal(scene),
                           EscapeForTerminal(list));
        return kExitUsage;
    }
    // Marks the end of the log before the store opens, so that the reports below cover only the
    // lines added from here on.
    const std::size_t logged = world.log().Lines().size();
    auto store = std::make_shared<SqlitePreferenceStore>(*profile, world.log());
    // Playing on a profile that cannot be read would write a first run over the player's progress.
    if (auto refusal = ProfileRefusal(*store, *profile)) {
        err << "overmatch: " << *refusal << "; the game does not start\n";
        return kExitFailure;
    }
    // Erasing comes after the refusal check, so a profile that was refused is not erased.
    if (play.fresh && !store->DeleteAll()) {
        ReportLoggedProblems(world.log(), logged, err);
        err << "overmatch: the profile could not be erased for --fresh" << UnkeptReason(*store) << '\n';
        return kExitFailure;
    }
    // The world and this function share the store, which is asked again after the game has run.
    world.State<ProfileServices>().store = store;
    world.SetDevice(std::make_unique<RecordingDevice>());
    auto sink = std::make_shared<HostAnalyticsSink>(
        play.events.value_or(BesideProfile(*profile, "events.jsonl")), world);
    world.State<AnalyticsServices>().sink = sink;
    InstallHostAdverts(world, sink);
    ReportLoggedProblems(world.log(), logged, err);
    if (store->access() == SqlitePreferenceStore::Access::ReadOnly) {
        err << fmt::format(
            "overmatch: warning: the profile {} cannot be written ({}); what the game stores "
            "lasts for this run only\n",
            EscapeForTerminal(profile->string()), EscapeForTerminal(store->problem()));
    }

    CommandInterpreter interpreter(world, out, host.json, sink.get());
    ScriptRunner runner(interpreter, out, err);
    // A script's leading `ads` lines hold from the first frame on, when the game's advert
    // manager starts the networks.
    std::istream* script = play.script ? static_cast<std::istream*>(&scriptFile) : interactive ? nullptr : &in;
    const std::string label = play.script ? EscapeForTerminal(play.script->string()) : "<stdin>";
    // Runs before any scene is loaded. RunScript below gets the same stream, so the setup lines
    // are not a separate script. An interactive session has no such step.
    if (script && !runner.RunSetup(*script, label)) return kExitFailure;

    // A new mark, so that a failed load reports its own problems and not those already printed.
    const std::size_t beforeLoad = world.log().Lines().size();
    if (!world.scenes().LoadNow(scene)) {
        ReportLoggedProblems(world.log(), beforeLoad, err);
        err << fmt::format("overmatch: scene {} could not be loaded\n", QuoteForTerminal(scene));
        return kExitFailure;
    }
    // The first screen a player sees is the one after the scene's first frame.
    world.Step(1);

    const bool ok = script ? runner.RunScript(*script, label) : runner.RunInteractive(in);
    // Asked after the script has ended. Lost writes make the run fail even if every command
    // succeeded.
    if (store->writeFailed()) {
        err << fmt::format("overmatch: the profile {} did not keep everything the game stored this run{}\n",
                           EscapeForTerminal(profile->string()), UnkeptReason(*store));
        return kExitFailure;
    }
    return ok ? kExitOk : kExitFailure;
}

}  // namespace overmatch
