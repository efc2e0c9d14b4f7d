#pragma once
// The game's catalogue: per story and level the objective text and rewards, per character and
// gun the templates and prices. It is authored content (content/catalogue.json), read once and
// never written at run time. Indexes into it come from the profile and from scenes, so every
// reader goes through At() (or a StoryLevels accessor), which logs an index out of range and
// gives null instead of reading past an array.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Log.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

// Every story has this many levels; its per-level arrays must cover them all.
constexpr int kLevelsPerStory = 18;

struct GameData {
    std::vector<std::string> levelObjectives_StoryOne;
    std::vector<std::string> levelObjectives_StoryTwo;
    std::vector<std::string> levelHints_StoryOne;  // authored, read by nothing
    std::vector<std::string> levelHints_StoryTwo;  // authored, read by nothing
    std::vector<int> levelCash_StoryOne;
    std::vector<int> levelCash_StoryTwo;
    std::vector<int> levelExperience_StoryOne;
    std::vector<int> levelExperience_StoryTwo;
    std::vector<int> energyCostOfLevel_StoryOne;
    std::vector<int> energyCostOfLevel_StoryTwo;
    std::vector<TemplateRef> campaignCharacters;          // anti-terrorist character index
    std::vector<TemplateRef> pvPAntiTerroristCharacters;  // anti-terrorist character index
    std::vector<TemplateRef> pvPTerroristCharacters;      // terrorist character index
    std::vector<TemplateRef> pvPAIAntiTerroristCharacters;
    std::vector<TemplateRef> pvPAITerroristCharacters;
    std::vector<int> characterAntiTerroristPrices;  // anti-terrorist character index
    std::vector<int> characterTerroristPrices;      // terrorist character index
    TemplateRef campaignMainCamera;
    TemplateRef pvPMainCamera;
    std::vector<int> gunPrice;  // gun index
    // Where the menus send the player: the app store's address (its app-details and developer
    // pages are paths below it), the maker's name on the store and the maker's social page.
    std::string storeAddress;
    std::string developerName;
    std::string socialPage;

    // The catalogue, or nullopt with every content error found appended to `errors`, each as
    // "catalogue.json: field levelCash_StoryOne[3]: ...". Never throws on bad content.
    static std::optional<GameData> Load(const std::filesystem::path& path, std::vector<std::string>& errors);
    static std::optional<GameData> Parse(std::string_view text, std::vector<std::string>& errors,
                                         std::string_view file = "catalogue.json");
    static std::optional<GameData> FromJson(const nlohmann::json& json, std::vector<std::string>& errors,
                                            std::string_view file = "catalogue.json");

    // Entry `index` of `values`, or null (with a log line naming `what`) when out of range.
    template <typename T>
    static const T* At(const std::vector<T>& values, int index, Log& log, std::string_view what) {
        if (index < 0 || static_cast<std::size_t>(index) >= values.size()) {
            log.Error("GameData: {} has no entry {} ({} entries)", what, index, values.size());
            return nullptr;
        }
        return &values[static_cast<std::size_t>(index)];
    }

    // One story's per-level arrays, read by level number (1-based).
    class StoryLevels {
    public:
        const std::string* Objective(int level, Log& log) const;
        const int* Cash(int level, Log& log) const;
        const int* Experience(int level, Log& log) const;
        const int* EnergyCost(int level, Log& log) const;

    private:
        friend struct GameData;
        StoryLevels(const GameData& data, bool storyOne) : data_(&data), storyOne_(storyOne) {}
        const GameData* data_;
        bool storyOne_;
    };
    // The story the profile's Map names: 1 = story one, 2 = story two; nullopt for any other.
    std::optional<StoryLevels> Story(int map) const;
};

}  // namespace overmatch
