#pragma once
// A content directory: build.json (the scenes in build order), templates/*.json and
// scenes/*.json. Installing a pack into a world loads its templates, sets the build list and
// makes scenes load from the pack's files.

#include "platform/engine/ContentContext.h"
#include "platform/engine/SceneSource.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace overmatch {

class KindRegistry;
class World;

class ContentPack {
public:
    // Reads build.json and lists the pack's files; nullopt when build.json is missing or bad.
    static std::optional<ContentPack> Open(const std::filesystem::path& directory, std::vector<ContentError>& errors);

    const std::filesystem::path& directory() const { return directory_; }
    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::vector<std::string>& templateNames() const { return templateNames_; }
    std::filesystem::path ScenePath(const std::string& name) const;

    // Loads every template into the world, sets the build list and the scene source.
    // Returns false (with every problem in `errors`) when a template fails to load.
    bool Install(World& world, const KindRegistry& kinds, std::vector<ContentError>& errors) const;

    // Loads every template and every scene of the build list in a scratch world, and checks the
    // rules that span files. Every problem goes to `errors`, not only the first.
    void Check(const KindRegistry& kinds, std::vector<ContentError>& errors) const;

private:
    bool LoadTemplates(World& world, const KindRegistry& kinds, std::vector<ContentError>& errors) const;

    std::filesystem::path directory_;
    std::vector<std::string> scenes_;
    std::vector<std::string> templateNames_;
};

// Builds scenes from the pack's scene files.
class ContentSceneSource : public SceneSource {
public:
    ContentSceneSource(ContentPack pack, const KindRegistry& kinds) : pack_(std::move(pack)), kinds_(kinds) {}
    std::optional<std::vector<GameObject*>> Build(World& world, const std::string& name, std::string& error) override;

private:
    ContentPack pack_;
    const KindRegistry& kinds_;
};

}  // namespace overmatch
