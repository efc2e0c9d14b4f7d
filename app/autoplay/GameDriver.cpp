#include "autoplay/GameDriver.h"

#include "platform/engine/content/ContentPack.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "profile/ProfileServices.h"
#include "terminal/CommandError.h"
#include "terminal/ScriptLine.h"

#include <fmt/format.h>

#include <stdexcept>

namespace overmatch {

GameDriver::GameDriver(std::shared_ptr<const ContentPack> pack, const std::filesystem::path& profile,
                       std::uint64_t seed, const std::vector<std::string>& adverts)
    : session_({.seed = seed}), interpreter_(session_.world(), nullptr) {
    std::vector<ContentError> errors;
    if (!session_.InstallContent(std::move(pack), errors))
        throw std::runtime_error("the content pack cannot be played");
    store_ = std::make_shared<SqlitePreferenceStore>(profile, session_.world().log());
    if (store_->access() != SqlitePreferenceStore::Access::ReadWrite)
        throw std::runtime_error(fmt::format("the profile cannot be written: {}", store_->problem()));
    const auto entries = store_->Entries();
    startedEmpty_ = entries && entries->empty();
    store_->DeferCommits(true);
    session_.UseProfile(store_);
    // The events file stays inside the session's own directory, beside its profile.
    session_.InstallServices(profile.parent_path() / "events.jsonl");
    for (const std::string& words : adverts) Do("ads " + words);
    if (!session_.Start(session_.pack()->scenes().front()))
        throw std::runtime_error("the start-up scene could not be loaded");
}

GameDriver::~GameDriver() { store_->Flush(); }

std::optional<nlohmann::json> GameDriver::Do(std::string_view command) {
    CommandOutcome outcome = interpreter_.Act(ScriptLine::Parse(command));
    if (outcome.done) {
        while (!outcome.done()) world().Step(1);
    }
    CommitProfile(world());
    if (outcome.answer) return outcome.answer->json;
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

nlohmann::json GameDriver::Show() { return interpreter_.Show().json; }

bool GameDriver::RunUntil(const std::function<bool()>& done, double seconds,
                          const std::function<void(double)>& beforeFrame) {
    const double end = world().unscaledTime() + seconds;
    while (!done()) {
        if (world().unscaledTime() >= end) return false;
        if (beforeFrame) beforeFrame(world().frameDuration() * world().timeScale());
        world().Step(1);
    }
    return true;
}

bool GameDriver::Active(std::string_view path) {
    try {
        const auto answer = Do(fmt::format("active \"{}\"", path));
        return answer && answer->value("active", false);
    } catch (const CommandError&) {
        return false;  // an object that is not there is not up either
    }
}

}  // namespace overmatch
