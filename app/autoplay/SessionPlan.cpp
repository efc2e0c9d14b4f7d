#include "autoplay/SessionPlan.h"

#include "platform/engine/math/Random.h"

#include <fmt/format.h>

#include <array>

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

// The mix of difficulties over many sessions, in tenths: easy 2, medium 3, hard 3, impossible 2.
// The harder half loses levels, which is what a win rate per attempt is for; the easier half
// still gets through every level, so a run of sessions plays them all.
int DrawDifficulty(Random& random) {
    const int tenth = random.Range(0, 10);
    return tenth < 2 ? 0 : tenth < 5 ? 1 : tenth < 8 ? 2 : 3;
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
        case Kind::Difficulty:
            return fmt::format("the difficulty {}", SessionPlan::DifficultyName(difficulty));
    }
    return "a step";
}

std::string SessionPlan::DifficultyName(int difficulty) {
    if (difficulty < 0 || difficulty >= static_cast<int>(kDifficulties.size()))
        return std::to_string(difficulty);
    return std::string(kDifficulties[static_cast<std::size_t>(difficulty)]);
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
    // The player picks the session's difficulty before the first level; one session in three
    // picks another before a later level. A difficulty step shows no advert, so these draws
    // come from a stream of their own and leave the other steps' draws as the seed gives them.
    Random difficulties(seed ^ 0x64696666ULL);
    const int first = DrawDifficulty(difficulties);
    int changeBefore = -1;
    int second = first;
    if (difficulties.Range(0, 3) == 0) {
        changeBefore = difficulties.Range(1, kStories * kLevelsPerStory);
        second = (first + difficulties.Range(1, static_cast<int>(kDifficulties.size()))) %
                 static_cast<int>(kDifficulties.size());
    }
    const auto choose = [&](int difficulty) {
        steps.push_back(
            {.kind = SessionStep::Kind::Difficulty, .difficulty = difficulty, .seed = difficulties.Next()});
    };
    int levels = 0;
    for (int story = 1; story <= kStories; ++story) {
        for (int level = 1; level <= kLevelsPerStory; ++level) {
            if (levels == 0) choose(first);
            if (levels++ == changeBefore) choose(second);
            add({.kind = SessionStep::Kind::Level, .story = story, .level = level});
            if (level % kShopEvery == 0) add({.kind = SessionStep::Kind::Shop});
            if (random.Range(0, 6) == 0) add({.kind = SessionStep::Kind::FreeCoins});
        }
    }
    for (int survival = 1; survival <= kSurvivalLevels; ++survival)
        add({.kind = SessionStep::Kind::Survival, .level = survival});
    add({.kind = SessionStep::Kind::Shop});
    for (const char* map : kMaps) {
        for (const char* size : kSizes)
            add({.kind = SessionStep::Kind::Battle, .map = map, .matchSize = size});
    }
    return steps;
}

}  // namespace overmatch
