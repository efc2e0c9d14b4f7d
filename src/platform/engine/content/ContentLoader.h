#pragma once
// Reads scene and template files into detached object trees. Every problem is reported with
// the file, the object path and the field; a file with any problem builds nothing (what was
// made is discarded) and never crashes the program.
//
// An object:  { "name": "Canvas", "active": true, "tag": "MainCamera", "position": [0, 1, 0],
//               "rotation": [0, 90, 0], "scale": [1, 1, 1],
//               "components": [ { "kind": "Button", "enabled": true, "interactable": false } ],
//               "children": [ ... ] }
// A copy of a template in place of an object: { "template": "Enemy", "name": "Enemy 1", ... },
// whose "components" entries set fields on the copy's component of that kind (or add one).
// A scene file: { "objects": [ ... ] }.  A template file: one object, named after the file.

#include "platform/engine/reflection/ContentContext.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace overmatch {

class GameObject;
class KindRegistry;
class World;

class ContentLoader {
public:
    ContentLoader(World& world, const KindRegistry& kinds) : world_(world), kinds_(kinds) {}

    // Names that scene-name and template-name fields are checked against (when set).
    void SetKnownScenes(const std::vector<std::string>* scenes) { scenes_ = scenes; }
    void SetKnownTemplates(const std::vector<std::string>* templates) { templates_ = templates; }

    // Where a placement's template comes from when the world has none by that name yet (a
    // pack loads the templates that another names on first use). Returns null, with `problem`
    // set or empty for "does not exist", when it cannot give one.
    using TemplateSource = std::function<GameObject*(const std::string& name, std::string& problem)>;
    void SetTemplateSource(TemplateSource source) { templateSource_ = std::move(source); }

    // The scene's detached roots, or nullopt with the problems appended to `errors`.
    std::optional<std::vector<GameObject*>> LoadScene(const nlohmann::json& document, const std::string& file,
                                                      std::vector<ContentError>& errors);
    std::optional<std::vector<GameObject*>> LoadSceneFile(const std::filesystem::path& path,
                                                          std::vector<ContentError>& errors);
    // A detached template root, or null with the problems appended to `errors`.
    // `uses`, when given, receives every template the file names (placements and fields).
    GameObject* LoadTemplate(const nlohmann::json& document, const std::string& file,
                             std::vector<ContentError>& errors, std::vector<TemplateUse>* uses = nullptr);
    GameObject* LoadTemplateFile(const std::filesystem::path& path, std::vector<ContentError>& errors,
                                 std::vector<TemplateUse>* uses = nullptr);

    // Parses a JSON file, reporting a missing file, one larger than ContentFile::kMaxBytes or a
    // syntax error as a content error.
    static std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path,
                                                      const std::string& label,
                                                      std::vector<ContentError>& errors);

    static constexpr int kMaxDepth = 64;

private:
    GameObject* ReadObject(const nlohmann::json& j, GameObject* parent, const std::string& parentPath,
                           int depth, ContentContext& c);
    void ReadComponents(const nlohmann::json& list, GameObject& object, bool overrideExisting,
                        ContentContext& c);
    void IndexTree(GameObject& object, const std::string& path, ContentContext& c);
    ContentContext MakeContext(const std::string& file, std::vector<ContentError>& errors);

    World& world_;
    const KindRegistry& kinds_;
    const std::vector<std::string>* scenes_ = nullptr;
    const std::vector<std::string>* templates_ = nullptr;
    TemplateSource templateSource_;
};

}  // namespace overmatch
