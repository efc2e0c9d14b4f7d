/*
 * Builds the session a front end plays, in a fixed order: log, content, start scene, profile
 * store, services. A step that cannot be passed prints its reason, sets the exit status and
 * returns null, so a caller holds a complete session or none. Content and scene are checked before
 * the profile is opened, so a mistyped scene cannot erase a profile under --fresh. Leave ends the
 * run by flushing what is still held back and turning a lost write into a failing exit code.
 */
#include "cli/HostSession.h"

#include "cli/HostLog.h"
#include "cli/HostPaths.h"
#include "cli/ProfileProblems.h"
#include "cli/StartupReport.h"
#include "platform/engine/content/ContentPack.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace overmatch {

std::unique_ptr<HostSession> HostSession::Open(const HostOptions& host, const Request& request,
                                               std::ostream& err, int& status) {
    std::string logProblem;
    auto logOutput =
        MakeHostLogger(BesideProfile(request.profile, "overmatch.log"), host.verbose, logProblem);
    if (!logProblem.empty()) err << "overmatch: warning: " << EscapeForTerminal(logProblem) << '\n';
    // The constructor is private, which std::make_unique cannot reach, so the bare new is handed
    // to its owner at once. The frame's duration is the reciprocal of the rate: 60 gives about
    // 0.0167.
    std::unique_ptr<HostSession> opened(
        new HostSession({.seed = host.seed, .frameDuration = 1.0 / request.frameRate, .logOutput = logOutput},
                        request.profile));
    GameSession& session = opened->session_;
    World& world = session.world();

    std::vector<ContentError> errors;
    if (!session.InstallContent(request.content, errors)) {
        ReportUnplayableContent(errors, request.content, err);
        status = kExitFailure;
        return nullptr;
    }

    const auto& scenes = session.pack()->scenes();
    // value_or evaluates its argument even when a scene was asked for, so the build list must not
    // be empty here.
    opened->scene_ = request.scene.value_or(scenes.front());
    if (std::find(scenes.begin(), scenes.end(), opened->scene_) == scenes.end()) {
        std::string list;
        for (const auto& s : scenes) list += (list.empty() ? "" : ", ") + s;
        err << fmt::format("overmatch: --scene {} is not in the build list ({})\n",
                           QuoteForTerminal(opened->scene_), EscapeForTerminal(list));
        status = kExitUsage;
        return nullptr;
    }
    // Taken before the store exists, so that the reports below begin with the store's own lines.
    const std::size_t logged = world.log().Lines().size();
    auto store = std::make_shared<SqlitePreferenceStore>(request.profile, world.log());
    // Playing on a profile that cannot be read would write a first run over the player's progress.
    if (auto refusal = ProfileRefusal(*store, request.profile)) {
        err << "overmatch: " << *refusal << "; the game does not start\n";
        status = kExitFailure;
        return nullptr;
    }
    // Comes after the refusal check, so --fresh never erases a profile that is in use or belongs
    // to another program.
    if (request.fresh && !store->DeleteAll()) {
        ReportLoggedProblems(world.log(), logged, err);
        err << "overmatch: the profile could not be erased for --fresh" << UnkeptReason(*store) << '\n';
        status = kExitFailure;
        return nullptr;
    }
    // The game's writes of a frame are one commit at the frame's end; every way out from here
    // flushes the rest and says so when the file did not keep them.
    store->DeferCommits(true);
    opened->store_ = store;
    session.UseProfile(store);
    opened->unkeptNotice_ = std::make_unique<UnkeptProfileNotice>(
        world, *store, EscapeForTerminal(request.profile.string()), err);
    session.InstallServices(request.events.value_or(BesideProfile(request.profile, "events.jsonl")));
    ReportLoggedProblems(world.log(), logged, err);
    if (store->access() == SqlitePreferenceStore::Access::ReadOnly) {
        err << fmt::format(
            "overmatch: warning: the profile {} cannot be written ({}); what the game stores "
            "lasts for this run only\n",
            EscapeForTerminal(request.profile.string()), EscapeForTerminal(store->problem()));
    }
    return opened;
}

int HostSession::Leave(int code, std::ostream& err) {
    // Deferred writes may still be waiting, so writeFailed is asked only after the flush. A failed
    // write overrides even a `code` of kExitOk.
    store_->Flush();
    if (!store_->writeFailed()) return code;
    err << fmt::format("overmatch: the profile {} did not keep everything the game stored this run{}\n",
                       EscapeForTerminal(profile_.string()), UnkeptReason(*store_));
    return kExitFailure;
}

}  // namespace overmatch
