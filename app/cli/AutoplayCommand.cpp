/*
 * Plays the game without a person at the controls, either as whole sessions or as one match on a
 * named scene. An empty scene sends the options to RunSessions, which acts as one session's worker
 * or hands the runner the path of this program. For a match, the order is fixed: install the
 * content, check the scene name, change the copied profile and attach it, then start the scene.
 * After that the bot and the world take turns, one frame each, until a result screen is up.
 * Refusals return early with a message on err, so a match prints its answer only when it has a
 * result.
 */
#include "cli/AutoplayCommand.h"

#include "autoplay/AutoplayRunner.h"
#include "autoplay/SessionWorker.h"
#include "battle/PvPGameStateManager.h"
#include "battle/PvPMatchChoice.h"
#include "battle/PvPMatchManager.h"
#include "bot/PlayerBot.h"
#include "cli/HostLog.h"
#include "cli/HostPaths.h"
#include "cli/ProfileProblems.h"
#include "cli/StartupReport.h"
#include "platform/engine/content/ContentPack.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "session/GameSession.h"
#include "terminal/PrintAnswer.h"
#include "terminal/ScreenReading.h"
#include "terminal/TerminalText.h"

#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>

namespace overmatch {
namespace {

// Game time a match may take before autoplay gives up on it: two bot teams end theirs in a few
// minutes.
constexpr double kMatchLimit = 20 * 60;

// The profile file's values in memory, or the reason they cannot be read.
std::shared_ptr<MemoryPreferenceStore> ProfileCopy(const std::filesystem::path& path, World& world,
                                                   std::string& problem) {
    // A null return means failure and comes with the reason in `problem`; an empty store is a
    // valid answer and stands for a player without a profile.
    auto copy = std::make_shared<MemoryPreferenceStore>();
    std::error_code ec;
    // A missing file returns here, before the SQLite store is opened on that path. symlink_status
    // looks at the link itself, so a link whose target is gone does not count as missing and goes
    // on to the store's own checks.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found)
        return copy;
    SqlitePreferenceStore store(path, world.log());
    if (auto refusal = ProfileRefusal(store, path)) {
        problem = *refusal;
        return nullptr;
    }
    auto entries = store.Entries();
    // No entries at all and a failed read are different: the optional is unset only for the
    // failure, while an empty list gives an empty copy.
    if (!entries) {
        problem = fmt::format("the profile {} could not be read", EscapeForTerminal(path.string()));
        return nullptr;
    }
    for (const PreferenceEntry& entry : *entries) copy->Write(entry.key, entry.value);
    return copy;
}

std::string SideName(CharacterType side) {
    return side == CharacterType::AntiTerrorists ? "anti-terrorists" : "terrorists";
}

// Serves both ends of a session run. With a session directory set, this process is the worker and
// plays there, reading standard input; without one, it is the parent that runs the sessions. The
// content is resolved first because both need it.
int RunSessions(const HostOptions& host, const AutoplayOptions& options, std::ostream& out,
                std::ostream& err) {
    std::string error;
    const auto content = ContentPath(host.content, error);
    if (!content) {
        err << "overmatch: " << error << '\n';
        return kExitUsage;
    }
    if (options.sessionDirectory) {
        return RunSessionWorker({.content = *content,
                                 .directory = *options.sessionDirectory,
                                 .seed = host.seed,
                                 .from = options.from.value_or(0)},
                                std::cin, out);
    }
    std::error_code ec;
    // On Linux this link names the running executable, so the path is right whatever the working
    // directory or the word the program was called by.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        err << "overmatch: autoplay cannot find its own program to run sessions: " << ec.message() << '\n';
        return kExitFailure;
    }
    // Unset counts get their defaults here: one session, and 0 jobs to mean that no number was
    // asked for. The content path is made absolute so that it still holds for a process with
    // another working directory.
    return RunAutoplaySessions({.sessions = options.sessions.value_or(1),
                                .jobs = options.jobs.value_or(0),
                                .seed = host.seed,
                                .steps = options.steps,
                                .json = host.json,
                                .report = options.report,
                                .content = std::filesystem::absolute(*content),
                                .contentFlag = host.content,
                                .program = program,
                                .terminal = isatty(STDOUT_FILENO) == 1},
                               out, err);
}

}  // namespace

int RunAutoplay(const HostOptions& host, const AutoplayOptions& options, std::ostream& out,
                std::ostream& err) {
    if (options.scene.empty()) return RunSessions(host, options, out, err);
    std::string error;
    const auto profile = ProfilePath(host.profile, error);
    // The content is looked for only once the profile path is known, so `error` holds the first
    // problem and is not overwritten by a second one.
    const auto content = profile ? ContentPath(host.content, error) : std::nullopt;
    if (!profile || !content) {
        err << "overmatch: " << error << '\n';
        return kExitUsage;
    }
    std::string logProblem;
    auto logOutput = MakeHostLogger(BesideProfile(*profile, "overmatch.log"), host.verbose, logProblem);
    // A log that cannot be opened is only a warning; the match is played all the same.
    if (!logProblem.empty()) err << "overmatch: warning: " << EscapeForTerminal(logProblem) << '\n';
    GameSession session({.seed = host.seed, .logOutput = logOutput});
    World& world = session.world();
    std::vector<ContentError> errors;
    if (!session.InstallContent(*content, errors)) {
        ReportUnplayableContent(errors, *content, err);
        return kExitFailure;
    }
    const auto& scenes = session.pack()->scenes();
    if (std::find(scenes.begin(), scenes.end(), options.scene) == scenes.end()) {
        std::string list;
        // Joins the names with a separator before every one but the first: A and B become "A, B".
        for (const auto& s : scenes) list += (list.empty() ? "" : ", ") + s;
        err << fmt::format("overmatch: --match {} is not in the build list ({})\n",
                           QuoteForTerminal(options.scene), EscapeForTerminal(list));
        return kExitFailure;
    }
    std::string problem;
    // The copy is made after the session because reading the file needs the world's log.
    auto store = ProfileCopy(*profile, world, problem);
    if (!store) {
        err << "overmatch: " << problem << '\n';
        return kExitFailure;
    }
    PlayerPrefsManager prefs(*store);
    // These writes go to the copy, before the session takes it and before the scene starts.
    // Without --side the profile's own side stays.
    prefs.SetMode(PlayerPrefsManager::TeamBattleMode);
    if (options.side) prefs.SetPvPType(*options.side);
    session.UseProfile(store);
    if (options.matchType) world.State<PvPMatchChoice>().matchType = options.matchType;

    // The wall time starts before the scene is loaded, so loading counts towards it.
    const auto start = std::chrono::steady_clock::now();
    if (!session.Start(options.scene)) {
        err << fmt::format("overmatch: scene {} could not be loaded\n", QuoteForTerminal(options.scene));
        return kExitFailure;
    }
    PvPMatchManager* match = PvPMatchManager::instance(world);
    PvPGameStateManager* controller = PvPGameStateManager::instance(world);
    if (!match || !controller) {
        // The missing part is named: with a match manager present it must be the controller, and
        // when both are missing the manager is named.
        err << fmt::format("overmatch: {} is not a match scene: it has no {}\n",
                           QuoteForTerminal(options.scene), match ? "match controller" : "match manager");
        return kExitFailure;
    }
    // The raw pointers are used in the loop only after these references still find their objects.
    // A result breaks out before the next step, so `match` is also still there for the summary
    // below.
    const Ref<PvPMatchManager> matchRef(match);
    const Ref<PvPGameStateManager> controllerRef(controller);
    PlayerBot bot(world, {});
    const double frame = world.frameDuration();
    bool won = false;
    bool ended = false;
    while (world.time() < kMatchLimit && matchRef.Get() && controllerRef.Get()) {
        // The screens are read before the bot acts, so no frame is played once a result is up. If
        // both screens were up, the win would count.
        won = IsUp(controller->levelCompletedScreen);
        if (won || IsUp(controller->levelFailScreen)) {
            ended = true;
            break;
        }
        // The time scale is read anew on every frame, since the game may change it while the match
        // runs.
        bot.Act(frame * world.timeScale());
        world.Step();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reached without a result when the time limit passed or when the manager or the controller
    // went away during the match.
    if (!ended) {
        err << fmt::format("overmatch: the match on {} had no result after {:g} s of game time\n",
                           QuoteForTerminal(options.scene), world.time());
        return kExitFailure;
    }

    // The side is taken from the match, as it may have come from the profile and not from the
    // options.
    const CharacterType playerSide = match->characterType;
    const CharacterType otherSide = playerSide == CharacterType::AntiTerrorists
                                        ? CharacterType::Terrorists
                                        : CharacterType::AntiTerrorists;
    const CharacterType winner = won ? playerSide : otherSide;
    const int playerKills = match->playerTeamKillCount;
    const int otherKills = match->enemyTeamKillCount;
    // The match counts kills for the player's team and its enemy, while the answer lists them by
    // side. With the player among the terrorists, 12 kills to 9 gives antiKills 9 and terrorKills
    // 12.
    const int antiKills = playerSide == CharacterType::AntiTerrorists ? playerKills : otherKills;
    const int terrorKills = playerSide == CharacterType::AntiTerrorists ? otherKills : playerKills;
    const std::string type = PvPMatchChoice::NameOf(match->matchType);
    const std::string text = fmt::format(
        "{} {}: {} won ({}); kills: anti-terrorists {}, terrorists {}; {:.1f} game seconds, {:.2f} wall "
        "seconds\n",
        EscapeForTerminal(options.scene), type, SideName(winner),
        won ? "the player's team" : "the opposing team", antiKills, terrorKills, world.time(), wall);
    nlohmann::json json{{"scene", options.scene},
                        {"matchType", type},
                        {"playerSide", playerSide == CharacterType::AntiTerrorists ? "anti" : "terror"},
                        {"winner", winner == CharacterType::AntiTerrorists ? "anti" : "terror"},
                        {"playerTeamWon", won},
                        {"kills", {{"anti", antiKills}, {"terror", terrorKills}}},
                        {"gameSeconds", world.time()},
                        {"wallSeconds", wall}};
    PrintAnswer(out, host.json, Answer{"autoplay", text, std::move(json)});
    return kExitOk;
}

}  // namespace overmatch
