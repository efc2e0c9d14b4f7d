/*
 * Turns a directory into a pack: Open reads the scene list from build.json and collects the
 * template names, and Install or Check then uses both. Each of these loads the templates first
 * through TemplateLoading, whose callback gives ContentLoader a template that another one places,
 * so loading recurses along placements. Install then hands the world its scene list and scene
 * source. Check works in a scratch world instead, looks for cycles, loads the scenes and runs the
 * given rules, gathering problems in the caller's list.
 */
#include "platform/engine/content/ContentPack.h"

#include "platform/engine/content/ContentLoader.h"
#include "platform/engine/content/ContentSceneSource.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/core/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace overmatch {

namespace fs = std::filesystem;

namespace {

// Walks the tree parent first and matches rules by kind name, so a rule whose kind occurs nowhere
// in the scene is not called and reports nothing.
void RunRules(GameObject& object, std::span<const SceneRule> rules, const CheckedScene& scene) {
    for (const auto& component : object.components()) {
        for (const SceneRule& rule : rules) {
            if (component->kind().name == rule.kind) rule.check(*component, scene);
        }
    }
    for (Transform* child : object.transform().children()) RunRules(child->gameObject(), rules, scene);
}

// Why a name of build.json or of a template file cannot be the name of a file of the pack, or
// empty when it can: a name becomes a file name in its directory, so it must be one, and never
// a path that reaches out of the directory.
std::string WhyNotAFileName(const std::string& name) {
    if (name.empty()) return "is empty";
    if (name == "." || name == "..") return "names a directory";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "holds a slash or a backslash: a name is a file name, not a path";
    // The operating system ends a path at the first NUL, so the \".json\" added after the name
    // would be lost and a different file opened.
    if (name.find('\0') != std::string::npos) return "holds a NUL";
    return {};
}

}  // namespace

void CheckedScene::Error(const GameObject& object, std::string field, std::string message) const {
    errors.push_back(ContentError{file, object.Path(), std::move(field), std::move(message)});
}

// Differs from Error only in the trailing true. Both kinds share one list, so its size alone does
// not tell warnings from errors.
void CheckedScene::Warning(const GameObject& object, std::string field, std::string message) const {
    errors.push_back(ContentError{file, object.Path(), std::move(field), std::move(message), true});
}

// Gives up at the first bad entry, unlike Check, which goes on collecting. A returned pack
// therefore has at least one scene, no scene twice, and names that are plain file names.
std::optional<ContentPack> ContentPack::Open(const fs::path& directory, std::vector<ContentError>& errors) {
    auto build = ContentLoader::ReadJsonFile(directory / "build.json", "build.json", errors);
    if (!build) return std::nullopt;
    ContentPack pack;
    pack.directory_ = directory;
    const auto* list = build->is_object() && build->contains("scenes") ? &(*build)["scenes"] : nullptr;
    if (!list || !list->is_array() || list->empty()) {
        errors.push_back(
            ContentError{"build.json", "", "scenes", "expected a non-empty array of scene names"});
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
        if (std::string why = WhyNotAFileName(name); !why.empty()) {
            errors.push_back(ContentError{"build.json", "", field, "scene name '" + name + "' " + why});
            return std::nullopt;
        }
        // The set only detects duplicates; scenes_ keeps the order of build.json, which Install
        // passes on as the build list.
        if (!seen.insert(name).second) {
            errors.push_back(ContentError{"build.json", "", field, "scene '" + name + "' is listed twice"});
            return std::nullopt;
        }
        pack.scenes_.push_back(std::move(name));
    }
    std::error_code ec;
    // A pack without a templates directory is accepted and simply has no template names.
    if (fs::is_directory(directory / "templates", ec)) {
        for (const auto& entry : fs::directory_iterator(directory / "templates", ec)) {
            if (entry.path().extension() != ".json") continue;
            std::string name = entry.path().stem().string();
            if (std::string why = WhyNotAFileName(name); !why.empty()) {
                errors.push_back(ContentError{entry.path().filename().string(), "", "",
                                              "template name '" + name + "' " + why});
                return std::nullopt;
            }
            pack.templateNames_.push_back(std::move(name));
        }
    }
    // Provide and Check find names by binary search, which needs this order. It also makes the
    // load order independent of how the directory is listed.
    std::sort(pack.templateNames_.begin(), pack.templateNames_.end());
    return pack;
}

fs::path ContentPack::ScenePath(const std::string& name) const {
    return directory_ / "scenes" / (name + ".json");
}

namespace {

// With the chain A, B, C, from 1 and last B, the result is \"B → C → B\".
std::string JoinChain(const std::vector<std::string>& chain, std::size_t from, const std::string& last) {
    std::string path;
    for (std::size_t i = from; i < chain.size(); ++i) path += chain[i] + " → ";
    return path + last;
}

// Loads a pack's templates depth first: a template placed in another loads on its first use,
// so the order of the files does not matter, and one placed in itself, directly or through
// others, is found on the chain of templates being loaded.
class TemplateLoading {
public:
    using Uses = std::map<std::string, std::vector<TemplateUse>>;

    // The loader keeps pointers to the pack's name lists and a callback that captures this, so the
    // pack must outlive this object, and the object must stay where it was built.
    TemplateLoading(const ContentPack& pack, World& world, const KindRegistry& kinds,
                    std::vector<ContentError>& errors, Uses* uses)
        : pack_(pack), world_(world), errors_(errors), uses_(uses), loader_(world, kinds) {
        loader_.SetKnownScenes(&pack.scenes());
        loader_.SetKnownTemplates(&pack.templateNames());
        loader_.SetTemplateSource(
            [this](const std::string& name, std::string& problem) { return Provide(name, problem); });
    }

    void LoadAll() {
        for (const std::string& name : pack_.templateNames()) {
            // A name may have been loaded already because an earlier template places it: if A
            // places B, loading A loads B too, and B is skipped here.
            if (!states_.contains(name)) Load(name);
        }
    }

private:
    // A name without a state has not been tried yet. Failed is remembered, so a broken file is
    // read once and its errors are not repeated for each template that places it.
    enum class State { Loading, Loaded, Failed };

    void Load(const std::string& name) {
        // Set before the file is read, because the loader can come back through Provide while
        // reading; finding Loading there is what reveals a cycle.
        states_[name] = State::Loading;
        chain_.push_back(name);
        std::vector<TemplateUse> used;
        GameObject* root =
            loader_.LoadTemplateFile(pack_.directory() / "templates" / (name + ".json"), errors_, &used);
        chain_.pop_back();
        // Added only when complete. Until then the world cannot find the template, so a placement
        // of it inside itself reaches Provide instead of copying a half-built tree.
        if (root) world_.AddTemplate(*root);
        states_[name] = root ? State::Loaded : State::Failed;
        if (uses_) (*uses_)[name] = std::move(used);
    }

    GameObject* Provide(const std::string& name, std::string& problem) {
        const auto& names = pack_.templateNames();
        // Null with an empty problem makes ReadObject report that the template does not exist.
        if (!std::binary_search(names.begin(), names.end(), name)) return nullptr;
        if (!states_.contains(name)) {
            // Bounds the recursion through Load and ReadObject. The refused name gets no state, so
            // LoadAll can still load it later with a short chain.
            if (chain_.size() >= ContentPack::kMaxTemplateNesting) {
                problem = "templates are placed in one another more than " +
                          std::to_string(ContentPack::kMaxTemplateNesting) +
                          " deep: " + JoinChain(chain_, 0, name);
                return nullptr;
            }
            Load(name);
        }
        switch (states_[name]) {
            case State::Loaded:
                return world_.FindTemplate(name);
            case State::Loading: {
                // The cycle starts where the name first stands on the chain; templates before that
                // merely lead to it and are left out of the message.
                const auto at = std::find(chain_.begin(), chain_.end(), name) - chain_.begin();
                problem = "templates are placed in one another in a cycle: " +
                          JoinChain(chain_, static_cast<std::size_t>(at), name);
                return nullptr;
            }
            case State::Failed:
                break;
        }
        problem = "template '" + name + "' does not load (its own file's errors say why)";
        return nullptr;
    }

    const ContentPack& pack_;
    World& world_;
    std::vector<ContentError>& errors_;
    Uses* uses_;
    ContentLoader loader_;
    std::map<std::string, State> states_;
    std::vector<std::string> chain_;  // the templates being loaded, outermost first
};

}  // namespace

bool ContentPack::LoadTemplates(World& world, const KindRegistry& kinds, std::vector<ContentError>& errors,
                                TemplateUses* uses) const {
    const std::size_t before = errors.size();
    // The loading object lives only for this statement, so its callback and pointers are gone when
    // the call returns. Templates that loaded stay in the world even if others failed.
    TemplateLoading(*this, world, kinds, errors, uses).LoadAll();
    return errors.size() == before;
}

// Depth first over the templates that loaded, following every template each one names; an
// edge back to a template on the current path closes a cycle, reported where its last use is.
// Templates that did not load have said why already (a cycle of placements among them).
void ContentPack::CheckTemplateCycles(const World& world, const TemplateUses& uses,
                                      std::vector<ContentError>& errors) const {
    // A template without a mark has not been visited. Done means that everything it leads to has
    // been followed, so meeting it again is no cycle.
    enum class Mark { OnPath, Done };
    std::map<std::string, Mark> marks;
    // Holds the edges already reported: a template that names the same one in three fields gives
    // one error, not three.
    std::set<std::pair<std::string, std::string>> reported;
    auto loaded = [&](const std::string& name) { return uses.contains(name) && world.FindTemplate(name); };
    // An explicit stack replaces recursion. The pointers lead into `uses`, which does not change
    // during the walk, so they stay valid when the stack grows.
    struct Frame {
        const std::string* name;
        const std::vector<TemplateUse>* uses;
        std::size_t next = 0;
    };
    for (const auto& [start, startUses] : uses) {
        if (marks.contains(start) || !loaded(start)) continue;
        std::vector<Frame> path{Frame{&start, &startUses}};
        std::vector<std::string> names{start};
        marks[start] = Mark::OnPath;
        while (!path.empty()) {
            Frame& top = path.back();
            if (top.next == top.uses->size()) {
                marks[*top.name] = Mark::Done;
                path.pop_back();
                names.pop_back();
                continue;
            }
            // The index moves on before any descent, so the frame resumes at its next use. `use`
            // survives the push below, but `top` may dangle after it and must not be touched from
            // there on.
            const TemplateUse& use = (*top.uses)[top.next++];
            if (!loaded(use.name)) continue;
            auto mark = marks.find(use.name);
            if (mark == marks.end()) {
                auto next = uses.find(use.name);
                marks[use.name] = Mark::OnPath;
                path.push_back(Frame{&next->first, &next->second});
                names.push_back(use.name);
            } else if (mark->second == Mark::OnPath && reported.emplace(*top.name, use.name).second) {
                // `names` mirrors `path` and gives the text of the cycle. A template that names
                // itself has names [A] and position 0, which reads \"A → A\".
                const auto at = std::find(names.begin(), names.end(), use.name) - names.begin();
                errors.push_back(ContentError{*top.name + ".json", use.object, use.field,
                                              "templates name one another in a cycle: " +
                                                  JoinChain(names, static_cast<std::size_t>(at), use.name) +
                                                  " (a copy would spawn copies without end)"});
            }
        }
    }
}

// The scene list and source are set only after all templates have loaded without a new entry in
// the error list; otherwise the world's scene setup is left as it was.
bool ContentPack::Install(World& world, const KindRegistry& kinds, std::vector<ContentError>& errors) const {
    if (!LoadTemplates(world, kinds, errors)) return false;
    world.scenes().SetBuildList(scenes_);
    world.scenes().SetSource(std::make_shared<ContentSceneSource>(*this, kinds));
    return true;
}

void ContentPack::Check(const KindRegistry& kinds, std::vector<ContentError>& errors,
                        std::span<const SceneRule> rules, std::span<const PackRule> packRules) const {
    // Loading needs a world to build in; a scratch one keeps the check away from any world in use
    // and goes away with this call.
    World scratch;
    TemplateUses uses;
    LoadTemplates(scratch, kinds, errors, &uses);
    // Comes after loading because it asks the scratch world which templates loaded.
    CheckTemplateCycles(scratch, uses, errors);
    ContentLoader loader(scratch, kinds);
    loader.SetKnownScenes(&scenes_);
    loader.SetKnownTemplates(&templateNames_);
    // Every template that loads has; one of the pack that is missing failed on its own.
    loader.SetTemplateSource([this](const std::string& name, std::string& problem) -> GameObject* {
        if (std::binary_search(templateNames_.begin(), templateNames_.end(), name)) {
            problem = "template '" + name + "' does not load (its own file's errors say why)";
        }
        // Null in either case, since the loader has already asked the world; only the message
        // differs.
        return nullptr;
    });
    for (const auto& name : scenes_) {
        // A scene that does not load has reported its problems and skips the rules, which need its
        // whole tree.
        if (auto roots = loader.LoadSceneFile(ScenePath(name), errors)) {
            const std::string file = ScenePath(name).filename().string();
            const CheckedScene scene{file, *roots, errors};
            for (GameObject* root : *roots) RunRules(*root, rules, scene);
            // A separate loop, because the rules see all roots through `scene`, and a rule run on
            // a later root may still look at an earlier one.
            for (GameObject* root : *roots) scratch.DiscardDetached(*root);
        }
    }
    if (scenes_.size() < 2) {
        errors.push_back(
            ContentError{"build.json", "", "scenes",
                         "the start-up scene must not be the last one: it loads the scene after it"});
    }
    // Pack rules run even after errors. They see the templates that loaded, while the scenes'
    // objects have been discarded by now.
    const CheckedPack pack{*this, scratch, errors};
    for (const PackRule& rule : packRules) rule(pack);
}

}  // namespace overmatch
