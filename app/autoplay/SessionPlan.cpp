#include "autoplay/SessionPlan.h"

#include "platform/engine/math/Random.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

namespace overmatch {
namespace {

constexpr std::array kMaps{"Desert", "Harbour"};
constexpr std::array kSizes{"2v2", "3v3", "4v4", "5v5"};
constexpr std::array kNames{"Ranger", "Falcon", "Nomad", "Viper", "Atlas", "Echo"};

// How the advert networks and the viewer behave during a step. Most steps see every network
// ready and a viewer who watches, so that rewards are paid; the rest try the paths where a
// reward must not be paid, or must be paid once although reported twice or late.
void DrawAdverts(Random& random, SessionStep& step) {
    const std::array kSupply{"ready", "ready", "none", "fail"};
    step.adverts.push_back(
        fmt::format("primary video {}", kSupply[static_cast<std::size_t>(random.Range(0, 4))]));
    step.adverts.push_back(
        fmt::format("secondary video {}", kSupply[static_cast<std::size_t>(random.Range(0, 4))]));
    const int viewer = random.Range(0, 10);
    const char* choice = viewer < 6 ? "watch" : viewer < 8 ? "skip" : viewer < 9 ? "close" : "vanish";
    step.viewer = choice;
    step.adverts.push_back(fmt::format("viewer {}", choice));
    if (random.Range(0, 4) == 0) step.adverts.emplace_back("closing twice");
    if (random.Range(0, 4) == 0) {
        step.lateSeconds = random.Range(1, 4);
        step.adverts.push_back(fmt::format("late {}", step.lateSeconds));
    }
    step.adverts.emplace_back("length video 5");
}

}  // namespace

std::string SessionStep::Describe() const {
    switch (kind) {
        case Kind::Name:
            return "the name";
        case Kind::FreeCoins:
            return "free coins";
        case Kind::Level:
            return fmt::format("story {} level {}", story, level);
        case Kind::Survival:
            return fmt::format("survival {}", level);
        case Kind::Shop:
            return "the shops";
        case Kind::Battle:
            return fmt::format("team battle {} {}", map, matchSize);
    }
    return "a step";
}

int SessionStep::TeamSize() const {
    int size = 0;
    std::from_chars(matchSize.data(), matchSize.data() + matchSize.size(), size);
    return size;
}

std::uint64_t SessionPlan::SessionSeed(std::uint64_t seed, int session) {
    return session == 0 ? seed : Random::Mix(seed ^ Random::Mix(static_cast<std::uint64_t>(session)));
}

std::vector<SessionStep> SessionPlan::For(std::uint64_t seed) {
    Random random(seed);
    std::vector<SessionStep> steps;
    const auto add = [&](SessionStep step) {
        step.seed = random.Next();
        DrawAdverts(random, step);
        step.doubleReward = random.Range(0, 2) == 0;
        steps.push_back(std::move(step));
    };
    add({.kind = SessionStep::Kind::Name,
         .name = kNames[static_cast<std::size_t>(random.Range(0, static_cast<int>(kNames.size())))]});
    add({.kind = SessionStep::Kind::FreeCoins});
    for (int story = 1; story <= kStories; ++story) {
        for (int level = 1; level <= kLevelsPerStory; ++level) {
            add({.kind = SessionStep::Kind::Level, .story = story, .level = level});
            if (level % kShopEvery == 0) add({.kind = SessionStep::Kind::Shop});
            if (random.Range(0, 6) == 0) add({.kind = SessionStep::Kind::FreeCoins});
        }
    }
    for (int survival = 1; survival <= kSurvivalLevels; ++survival) {
        SessionStep run{.kind = SessionStep::Kind::Survival, .level = survival};
        // Most runs end as a player's run ends, in a death after some kills, which pays them;
        // the rest are left from the pause screen and pay nothing.
        if (random.Range(0, 4) != 0) run.giveUpAfterKills = random.Range(kFewestKills, kMostKills + 1);
        add(std::move(run));
    }
    add({.kind = SessionStep::Kind::Shop});
    for (const char* map : kMaps) {
        for (const char* size : kSizes)
            add({.kind = SessionStep::Kind::Battle, .map = map, .matchSize = size});
    }
    return steps;
}

}  // namespace overmatch
