/*
 * Builds a game session over a profile store and drives it with text commands. The public
 * constructors delegate to the private one, which installs the content, then attach the store and
 * load the scene through Start. Do is the central path: it parses a command, runs the frames it
 * needs, commits the profile and returns the JSON answer. Try, Active and the waiting methods
 * build on it, with RunUntil stepping the world between attempts.
 */
#include "autoplay/GameDriver.h"

#include "platform/engine/content/ContentPack.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "profile/ProfileServices.h"
#include "terminal/CommandError.h"
#include "terminal/ScriptLine.h"

#include <fmt/format.h>

#include <stdexcept>

namespace overmatch {

// interpreter_ is built on the world inside session_, so session_ must stay declared before it in
// the class.
GameDriver::GameDriver(std::shared_ptr<const ContentPack> pack, std::uint64_t seed)
    : session_({.seed = seed}), interpreter_(session_.world(), nullptr) {
    std::vector<ContentError> errors;
    if (!session_.InstallContent(std::move(pack), errors))
        throw std::runtime_error("the content pack cannot be played");
}

GameDriver::GameDriver(std::shared_ptr<const ContentPack> pack, const std::filesystem::path& profile,
                       std::uint64_t seed, const std::vector<std::string>& adverts)
    : GameDriver(std::move(pack), seed) {
    auto file = std::make_shared<SqlitePreferenceStore>(profile, world().log());
    if (file->access() != SqlitePreferenceStore::Access::ReadWrite)
        throw std::runtime_error(fmt::format("the profile cannot be written: {}", file->problem()));
    // Read before the session gets the store, since a started game may write to it. A failed read
    // counts as not empty.
    const auto entries = file->Entries();
    startedEmpty_ = entries && entries->empty();
    file->DeferCommits(true);
    store_ = std::move(file);
    session_.UseProfile(store_);
    // The events file stays inside the session's own directory, beside its profile.
    session_.InstallServices(profile.parent_path() / "events.jsonl");
    Start(session_.pack()->scenes().front(), adverts);
}

GameDriver::GameDriver(std::shared_ptr<const ContentPack> pack, std::shared_ptr<PreferenceStore> store,
                       std::uint64_t seed, const std::string& scene)
    : GameDriver(std::move(pack), seed) {
    store_ = std::move(store);
    session_.UseProfile(store_);
    Start(scene, {});
}

// This also runs when a public constructor throws after the private one has finished, possibly
// before store_ is set.
GameDriver::~GameDriver() {
    // A constructor that throws once the game is built leaves no profile to flush.
    if (store_) store_->Flush();
}

void GameDriver::Start(const std::string& scene, const std::vector<std::string>& adverts) {
    for (const std::string& words : adverts) Do("ads " + words);
    if (!session_.Start(scene))
        throw std::runtime_error(fmt::format("the scene {} could not be loaded", scene));
}

std::optional<nlohmann::json> GameDriver::Do(std::string_view command) {
    CommandOutcome outcome = interpreter_.Act(ScriptLine::Parse(command));
    // done is a condition to wait for; a command without one takes no frames here.
    if (outcome.done) {
        while (!outcome.done()) world().Step(1);
    }
    CommitProfile(world());
    if (outcome.answer) return outcome.answer->json;
    // The report is called only after the frames have run, so it describes the state they led to.
    // A ready answer takes precedence over it.
    if (outcome.report) return outcome.report().json;
    return std::nullopt;
}

bool GameDriver::Try(std::string_view command) {
    try {
        Do(command);
        return true;
    } catch (const CommandError&) {
        return false;
    }
}

// Unlike Do, this neither steps the world nor commits the profile, and it drops the command's
// outcome.
bool GameDriver::TryInRunningFrames(std::string_view command) {
    try {
        interpreter_.Act(ScriptLine::Parse(command));
        return true;
    } catch (const CommandError&) {
        return false;
    }
}

nlohmann::json GameDriver::Show() { return interpreter_.Show().json; }

bool GameDriver::RunUntil(const std::function<bool()>& done, double seconds,
                          const std::function<void(double)>& beforeFrame) {
    // The deadline is in unscaled time, so it still arrives while the time scale is 0. done is
    // asked before the clock is looked at, so a condition that already holds costs no frame, and
    // one met by the last frame still counts.
    const double end = world().unscaledTime() + seconds;
    while (!done()) {
        if (world().unscaledTime() >= end) return false;
        // Scaled to game time: a frame of 0.02 s at time scale 0.5 passes 0.01.
        if (beforeFrame) beforeFrame(world().frameDuration() * world().timeScale());
        world().Step(1);
    }
    return true;
}

bool GameDriver::Active(std::string_view path) {
    try {
        const auto answer = Do("active " + ScriptLine::Quote(path));
        return answer && answer->value("active", false);
    } catch (const CommandError&) {
        return false;  // an object that is not there is not up either
    }
}

bool GameDriver::AwaitActive(std::string_view path, double seconds) {
    return RunUntil([&] { return Active(path); }, seconds);
}

bool GameDriver::TapWhenUsable(std::string_view control, double seconds) {
    // A refused tap changes nothing and lets no frame pass, so it is simply tried again after
    // the next frame, as a finger waits for the control to come.
    const std::string tap = "tap " + ScriptLine::Quote(control);
    return RunUntil([&] { return Try(tap); }, seconds);
}

}  // namespace overmatch
