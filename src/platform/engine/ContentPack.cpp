/*
 * Reads a content directory and feeds it to a world, or checks it without one. Open gathers the
 * scene and template names; LoadTemplates then loads the templates, which both Install and Check
 * do before dealing with scenes. After Install, the world builds its scenes through
 * ContentSceneSource, which loads one file per request. Problems are appended to the caller's
 * error list rather than thrown.
 */
#include "platform/engine/ContentPack.h"

#include "platform/engine/ContentLoader.h"
#include "platform/engine/KindRegistry.h"
#include "platform/engine/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace overmatch {

namespace fs = std::filesystem;

namespace {

// Walks the object first and then its children, depth first. A component is passed to each rule
// whose kind equals its own kind name, so several rules may look at the same one.
void RunRules(GameObject& object, std::span<const SceneRule> rules, const CheckedScene& scene) {
    for (const auto& component : object.components()) {
        for (const SceneRule& rule : rules) {
            if (component->kind().name == rule.kind) rule.check(*component, scene);
        }
    }
    for (Transform* child : object.transform().children()) RunRules(child->gameObject(), rules, scene);
}

}  // namespace

void CheckedScene::Error(const GameObject& object, std::string field, std::string message) const {
    errors.push_back(ContentError{file, object.Path(), std::move(field), std::move(message)});
}

void CheckedScene::Warning(const GameObject& object, std::string field, std::string message) const {
    // The final true is what sets a warning apart from an error; both land in the same list, in
    // the order they are found.
    errors.push_back(ContentError{file, object.Path(), std::move(field), std::move(message), true});
}

std::optional<ContentPack> ContentPack::Open(const fs::path& directory, std::vector<ContentError>& errors) {
    auto build = ContentLoader::ReadJsonFile(directory / "build.json", "build.json", errors);
    if (!build) return std::nullopt;
    ContentPack pack;
    pack.directory_ = directory;
    const auto* list = build->is_object() && build->contains("scenes") ? &(*build)["scenes"] : nullptr;
    if (!list || !list->is_array() || list->empty()) {
        errors.push_back(ContentError{"build.json", "", "scenes", "expected a non-empty array of scene names"});
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        std::string field = "scenes[" + std::to_string(i) + "]";
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            errors.push_back(ContentError{"build.json", "", field, "expected a scene name"});
            return std::nullopt;
        }
        std::string name = entry.get<std::string>();
        // insert reports false for a name already seen. A duplicate ends the whole opening, as a
        // bad entry does, so a pack never carries a partial scene list.
        if (!seen.insert(name).second) {
            errors.push_back(ContentError{"build.json", "", field, "scene '" + name + "' is listed twice"});
            return std::nullopt;
        }
        pack.scenes_.push_back(std::move(name));
    }
    std::error_code ec;
    // With the error code, a missing templates directory means a pack without templates, not a
    // failure.
    if (fs::is_directory(directory / "templates", ec)) {
        for (const auto& entry : fs::directory_iterator(directory / "templates", ec)) {
            if (entry.path().extension() == ".json") pack.templateNames_.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration has no guaranteed order; sorting makes loading and error order
    // repeatable.
    std::sort(pack.templateNames_.begin(), pack.templateNames_.end());
    return pack;
}

fs::path ContentPack::ScenePath(const std::string& name) const { return directory_ / "scenes" / (name + ".json"); }

bool ContentPack::LoadTemplates(World& world, const KindRegistry& kinds, std::vector<ContentError>& errors) const {
    // The list may already hold the caller's errors, so success means that it has not grown, not
    // that it is empty.
    const std::size_t before = errors.size();
    ContentLoader loader(world, kinds);
    loader.SetKnownScenes(&scenes_);
    loader.SetKnownTemplates(&templateNames_);
    // A template may place copies of others: load in rounds until no more can be loaded, so
    // the order of files does not matter.
    std::vector<std::string> remaining = templateNames_;
    while (!remaining.empty()) {
        std::vector<std::string> next;
        std::vector<ContentError> roundErrors;
        for (const auto& name : remaining) {
            // Errors are kept aside per round, since a failure may only mean that a needed
            // template is not loaded yet. If A places B, the first round fails A and loads B, and
            // the second loads A; the first round's errors are dropped.
            std::vector<ContentError> own;
            if (GameObject* root = loader.LoadTemplateFile(directory_ / "templates" / (name + ".json"), own)) {
                world.AddTemplate(*root);
            } else {
                next.push_back(name);
                roundErrors.insert(roundErrors.end(), own.begin(), own.end());
            }
        }
        // No template loaded in this round, so another would fail the same way, as when two
        // templates place each other. Only now do the errors count. Every other round shortens the
        // list, so the loop ends.
        if (next.size() == remaining.size()) {
            errors.insert(errors.end(), roundErrors.begin(), roundErrors.end());
            break;
        }
        remaining = std::move(next);
    }
    return errors.size() == before;
}

bool ContentPack::Install(World& world, const KindRegistry& kinds, std::vector<ContentError>& errors) const {
    if (!LoadTemplates(world, kinds, errors)) return false;
    world.scenes().SetBuildList(scenes_);
    // The source gets its own copy of the pack, so this object may go away, but it keeps a
    // reference to kinds, which must outlive it.
    world.scenes().SetSource(std::make_shared<ContentSceneSource>(*this, kinds));
    return true;
}

void ContentPack::Check(const KindRegistry& kinds, std::vector<ContentError>& errors,
                        std::span<const SceneRule> rules) const {
    World scratch;
    // The result is ignored on purpose: scenes are still checked after a template fails, so one
    // run reports the problems of both.
    LoadTemplates(scratch, kinds, errors);
    ContentLoader loader(scratch, kinds);
    loader.SetKnownScenes(&scenes_);
    loader.SetKnownTemplates(&templateNames_);
    for (const auto& name : scenes_) {
        if (auto roots = loader.LoadSceneFile(ScenePath(name), errors)) {
            const std::string file = ScenePath(name).filename().string();
            const CheckedScene scene{file, *roots, errors};
            for (GameObject* root : *roots) RunRules(*root, rules, scene);
            // Discarded in a second loop, because a rule running on one root can reach the others
            // through scene.
            for (GameObject* root : *roots) scratch.DiscardDetached(*root);
        }
    }
    // With a single scene, the first is also the last and has none after it.
    if (scenes_.size() < 2) {
        errors.push_back(ContentError{"build.json", "", "scenes",
                                      "the start-up scene must not be the last one: it loads the scene after it"});
    }
}

std::optional<std::vector<GameObject*>> ContentSceneSource::Build(World& world, const std::string& name,
                                                                  std::string& error) {
    std::vector<ContentError> errors;
    ContentLoader loader(world, kinds_);
    loader.SetKnownScenes(&pack_.scenes());
    auto roots = loader.LoadSceneFile(pack_.ScenePath(name), errors);
    if (!roots) {
        // The log receives every problem, while the caller's single string holds only the first,
        // or a general text if the loader gave none.
        for (const auto& e : errors) world.log().Error("{}", e.ToString());
        error = errors.empty() ? "scene '" + name + "' could not be built" : errors.front().ToString();
        return std::nullopt;
    }
    return roots;
}

}  // namespace overmatch
