#pragma once
// A content directory: build.json (the scenes in build order), templates/*.json and
// scenes/*.json. Installing a pack into a world loads its templates, sets the build list and
// makes scenes load from the pack's files.

#include "platform/engine/reflection/ContentContext.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class Component;
class GameObject;
class KindRegistry;
class World;

// One scene file of a pack, built (detached) for a check, and where its problems go.
struct CheckedScene {
    const std::string& file;  // "StoryOne_Levels.json"
    const std::vector<GameObject*>& roots;
    std::vector<ContentError>& errors;

    void Error(const GameObject& object, std::string field, std::string message) const;
    void Warning(const GameObject& object, std::string field, std::string message) const;
};

// A rule that a game puts on one kind of component in its scenes, beyond what the readers of
// single fields check (limits of the game's rules, relations between objects). The engine
// knows no game kinds: the game hands its rules to ContentPack::Check.
struct SceneRule {
    std::string_view kind;
    std::function<void(const Component&, const CheckedScene&)> check;

    template <typename T>
    static SceneRule For(void (*check)(const T&, const CheckedScene&)) {
        return {T::kKindName, [check](const Component& c, const CheckedScene& scene) {
                    check(static_cast<const T&>(c), scene);
                }};
    }
};

class ContentPack;

// The pack as a check loaded it, for rules on files the engine does not read itself (a game's
// catalogue names templates, and templates of a certain make).
struct CheckedPack {
    const ContentPack& pack;
    World& templates;  // holds every template of the pack that loaded
    std::vector<ContentError>& errors;
};
using PackRule = std::function<void(const CheckedPack&)>;

class ContentPack {
public:
    // A template placed in a template placed in ... is refused beyond this many: each level
    // loads the next while its own file is half read.
    static constexpr std::size_t kMaxTemplateNesting = 16;

    // Reads build.json and lists the pack's files; nullopt when build.json is missing or bad.
    static std::optional<ContentPack> Open(const std::filesystem::path& directory,
                                           std::vector<ContentError>& errors);

    const std::filesystem::path& directory() const { return directory_; }
    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<std::string>& templateNames() const { return templateNames_; }
    std::filesystem::path ScenePath(const std::string& name) const;

    // Loads every template into the world, sets the build list and the scene source.
    // Returns false (with every problem in `errors`) when a template fails to load.
    bool Install(World& world, const KindRegistry& kinds, std::vector<ContentError>& errors) const;

    // Loads every template and every scene of the build list in a scratch world, and checks the
    // rules that span files: no template leads back to itself through the templates it places
    // and names in its fields (a copy would spawn copies without end). Each scene that loads is
    // then walked, inactive objects included, and every rule runs on each component of its
    // kind; each pack rule then runs once. Every problem goes to `errors`, not only the first;
    // a rule's warnings go there too, marked as such.
    void Check(const KindRegistry& kinds, std::vector<ContentError>& errors,
               std::span<const SceneRule> rules = {}, std::span<const PackRule> packRules = {}) const;

private:
    // What each template names, by template; filled by LoadTemplates when asked.
    using TemplateUses = std::map<std::string, std::vector<TemplateUse>>;
    bool LoadTemplates(World& world, const KindRegistry& kinds, std::vector<ContentError>& errors,
                       TemplateUses* uses = nullptr) const;
    void CheckTemplateCycles(const World& world, const TemplateUses& uses,
                             std::vector<ContentError>& errors) const;

    std::filesystem::path directory_;
    std::vector<std::string> scenes_;
    std::vector<std::string> templateNames_;
};

}  // namespace overmatch
