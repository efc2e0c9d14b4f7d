// Template spawn: a copy of the shipped player character, `Player_Soldier_Base` with its
// children and every component of its tree, made from the template the pack installed, against
// making the same character by parsing the template's JSON again, as a world without templates
// would for every spawn. The JSON text is already in memory, so the baseline reads no file.
// Both sides make the tree detached (no hook runs) and free it again, so each measures the
// making of one character and nothing of the frame.

#include "platform/engine/content/ContentLoader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "session/GameSession.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace overmatch {
namespace {

constexpr const char* kTemplate = "Player_Soldier_Base";

std::string TemplateFile() {
    return std::string(OVERMATCH_SOURCE_DIR "/content/templates/") + kTemplate + ".json";
}

int ComponentsIn(const GameObject& object) {
    int count = static_cast<int>(object.components().size());
    for (const Transform* child : object.transform().children()) count += ComponentsIn(child->gameObject());
    return count;
}

// The session with the shipped pack installed, or null with the reason in `problem`.
std::unique_ptr<GameSession> ShippedSession(std::string& problem) {
    auto session = std::make_unique<GameSession>(GameSession::Settings{});
    std::vector<ContentError> errors;
    if (!session->InstallContent(OVERMATCH_SOURCE_DIR "/content", errors)) {
        problem = "the shipped content does not install";
        return nullptr;
    }
    if (session->world().FindTemplate(kTemplate) == nullptr) {
        problem = "the content has no Player_Soldier_Base";
        return nullptr;
    }
    return session;
}

void SetCounters(benchmark::State& state, int components) {
    state.counters["per_spawn"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["components"] = components;
}

void BM_TemplateSpawnCopy(benchmark::State& state) {
    std::string problem;
    auto session = ShippedSession(problem);
    if (!session) return state.SkipWithError(problem.c_str());
    World& world = session->world();
    const GameObject& original = *world.FindTemplate(kTemplate);
    int components = 0;
    for (auto _ : state) {
        GameObject& copy = world.CopyDetached(original);
        components = ComponentsIn(copy);
        world.DiscardDetached(copy);
    }
    SetCounters(state, components);
}

void BM_TemplateSpawnParse(benchmark::State& state) {
    std::string problem;
    auto session = ShippedSession(problem);
    if (!session) return state.SkipWithError(problem.c_str());
    World& world = session->world();
    std::ifstream in(TemplateFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    ContentLoader loader(world, session->kinds());
    int components = 0;
    for (auto _ : state) {
        std::vector<ContentError> errors;
        GameObject* made = loader.LoadTemplate(nlohmann::json::parse(json), kTemplate, errors);
        if (made == nullptr) return state.SkipWithError("the template's JSON does not load");
        components = ComponentsIn(*made);
        world.DiscardDetached(*made);
    }
    SetCounters(state, components);
}

}  // namespace

BENCHMARK(BM_TemplateSpawnCopy);
BENCHMARK(BM_TemplateSpawnParse);

}  // namespace overmatch
