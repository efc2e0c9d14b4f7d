#include "profile/GameData.h"

#include "platform/engine/content/ContentFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <limits>
#include <map>
#include <variant>

namespace overmatch {
namespace {

using Json = nlohmann::json;
using Texts = std::vector<std::string>;
using Numbers = std::vector<int>;
using Templates = std::vector<TemplateRef>;
using Member = std::variant<Texts GameData::*, Numbers GameData::*, Templates GameData::*,
                            TemplateRef GameData::*, std::string GameData::*>;

struct CatalogueField {
    std::string_view name;
    Member member;
    bool perLevel = false;  // one entry for each level of its story
};
constexpr bool kPerLevel = true;

// Declaration order; the loader reads and reports in this order.
const std::array kFields{
    CatalogueField{"levelObjectives_StoryOne", &GameData::levelObjectives_StoryOne, kPerLevel},
    CatalogueField{"levelObjectives_StoryTwo", &GameData::levelObjectives_StoryTwo, kPerLevel},
    CatalogueField{"levelHints_StoryOne", &GameData::levelHints_StoryOne, kPerLevel},
    CatalogueField{"levelHints_StoryTwo", &GameData::levelHints_StoryTwo, kPerLevel},
    CatalogueField{"levelCash_StoryOne", &GameData::levelCash_StoryOne, kPerLevel},
    CatalogueField{"levelCash_StoryTwo", &GameData::levelCash_StoryTwo, kPerLevel},
    CatalogueField{"levelExperience_StoryOne", &GameData::levelExperience_StoryOne, kPerLevel},
    CatalogueField{"levelExperience_StoryTwo", &GameData::levelExperience_StoryTwo, kPerLevel},
    CatalogueField{"energyCostOfLevel_StoryOne", &GameData::energyCostOfLevel_StoryOne, kPerLevel},
    CatalogueField{"energyCostOfLevel_StoryTwo", &GameData::energyCostOfLevel_StoryTwo, kPerLevel},
    CatalogueField{"campaignCharacters", &GameData::campaignCharacters},
    CatalogueField{"pvPAntiTerroristCharacters", &GameData::pvPAntiTerroristCharacters},
    CatalogueField{"pvPTerroristCharacters", &GameData::pvPTerroristCharacters},
    CatalogueField{"pvPAIAntiTerroristCharacters", &GameData::pvPAIAntiTerroristCharacters},
    CatalogueField{"pvPAITerroristCharacters", &GameData::pvPAITerroristCharacters},
    CatalogueField{"characterAntiTerroristPrices", &GameData::characterAntiTerroristPrices},
    CatalogueField{"characterTerroristPrices", &GameData::characterTerroristPrices},
    CatalogueField{"campaignMainCamera", &GameData::campaignMainCamera},
    CatalogueField{"pvPMainCamera", &GameData::pvPMainCamera},
    CatalogueField{"gunPrice", &GameData::gunPrice},
    CatalogueField{"storeAddress", &GameData::storeAddress},
    CatalogueField{"developerName", &GameData::developerName},
    CatalogueField{"socialPage", &GameData::socialPage},
};

class Reader {
public:
    Reader(std::string_view file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    void Error(std::string_view field, std::string_view message) {
        errors_.push_back(fmt::format("{}: field {}: {}", file_, field, message));
    }

    bool Read(const Json& j, const std::string& field, std::string& out) {
        if (!j.is_string()) return Wrong(field, "a text", j);
        out = j.get<std::string>();
        return true;
    }
    // Counts of cash, experience, energy and prices: a negative one would take cash away or
    // pay the player for a purchase.
    bool Read(const Json& j, const std::string& field, int& out) {
        constexpr std::int64_t kMax = std::numeric_limits<int>::max();
        if (!j.is_number_integer()) return Wrong(field, "a whole number", j);
        const bool inRange = j.is_number_unsigned()
                                 ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                                 : j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() <= kMax;
        if (!inRange) {
            Error(field, fmt::format("expected a whole number from 0 to {}, found {}", kMax, j.dump()));
            return false;
        }
        out = j.get<int>();
        return true;
    }
    bool Read(const Json& j, const std::string& field, TemplateRef& out) {
        if (!j.is_string()) return Wrong(field, "the name of a template", j);
        out = TemplateRef(j.get<std::string>());
        return true;
    }
    template <typename T>
    bool Read(const Json& j, const std::string& field, std::vector<T>& out) {
        if (!j.is_array()) return Wrong(field, "an array", j);
        out.assign(j.size(), T{});
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i)
            ok = Read(j[i], fmt::format("{}[{}]", field, i), out[i]) && ok;
        return ok;
    }

private:
    bool Wrong(std::string_view field, std::string_view expected, const Json& found) {
        const std::string what = found.is_number() ? "number " + found.dump() : found.type_name();
        Error(field, fmt::format("expected {}, found {}", expected, what));
        return false;
    }

    std::string_view file_;
    std::vector<std::string>& errors_;
};

template <typename T>
std::size_t CountOf(const std::vector<T>& values) {
    return values.size();
}
std::size_t CountOf(const TemplateRef&) { return 1; }
std::size_t CountOf(const std::string&) { return 1; }

template <typename T>
const T* ForLevel(const std::vector<T>& values, int level, Log& log, std::string_view what) {
    if (level < 1 || static_cast<std::size_t>(level) > values.size()) {
        log.Error("GameData: {} has no entry for level {} ({} entries)", what, level, values.size());
        return nullptr;
    }
    return &values[static_cast<std::size_t>(level - 1)];
}

}  // namespace

std::optional<GameData> GameData::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
    const std::string file = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(fmt::format("{}: cannot be opened ({})", file, path.string()));
        return std::nullopt;
    }
    std::string text;
    if (!ContentFile::ReadAll(in, text)) {
        errors.push_back(fmt::format("{}: {}", file, ContentFile::TooLarge()));
        return std::nullopt;
    }
    if (in.bad()) {
        errors.push_back(fmt::format("{}: cannot be read ({})", file, path.string()));
        return std::nullopt;
    }
    return Parse(text, errors, file);
}

std::optional<GameData> GameData::Parse(std::string_view text, std::vector<std::string>& errors,
                                        std::string_view file) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        errors.push_back(fmt::format("{}: not valid JSON: {}", file, e.what()));
        return std::nullopt;
    }
    return FromJson(json, errors, file);
}

std::optional<GameData> GameData::FromJson(const nlohmann::json& json, std::vector<std::string>& errors,
                                           std::string_view file) {
    if (!json.is_object()) {
        errors.push_back(
            fmt::format("{}: expected an object of catalogue fields, found {}", file, json.type_name()));
        return std::nullopt;
    }
    const std::size_t errorsBefore = errors.size();
    Reader reader(file, errors);
    for (const auto& item : json.items()) {
        bool known = false;
        for (const CatalogueField& field : kFields) known = known || field.name == item.key();
        if (!known) reader.Error(item.key(), "unknown field");
    }

    GameData data;
    // Sizes of the fields read without error: only these are checked further, so that one
    // fault is reported once.
    std::map<std::string_view, std::size_t> sizes;
    for (const CatalogueField& field : kFields) {
        const std::string name(field.name);
        auto it = json.find(name);
        if (it == json.end()) {
            reader.Error(field.name, "missing");
            continue;
        }
        const bool ok =
            std::visit([&](auto member) { return reader.Read(*it, name, data.*member); }, field.member);
        if (ok) {
            sizes[field.name] = std::visit([&](auto member) { return CountOf(data.*member); }, field.member);
        }
    }

    for (const CatalogueField& field : kFields) {
        if (!field.perLevel) continue;
        auto it = sizes.find(field.name);
        if (it != sizes.end() && it->second < static_cast<std::size_t>(kLevelsPerStory)) {
            reader.Error(field.name, fmt::format("has {} entries; each of the story's {} levels needs one",
                                                 it->second, kLevelsPerStory));
        }
    }
    // Index i of a side's character templates is priced by entry i of the side's prices.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kPriced{{
        {"characterAntiTerroristPrices", "campaignCharacters"},
        {"characterAntiTerroristPrices", "pvPAntiTerroristCharacters"},
        {"characterTerroristPrices", "pvPTerroristCharacters"},
    }};
    for (const auto& [prices, characters] : kPriced) {
        auto p = sizes.find(prices);
        auto c = sizes.find(characters);
        if (p != sizes.end() && c != sizes.end() && p->second < c->second) {
            reader.Error(prices, fmt::format("has {} prices; each of the {} {} needs one", p->second,
                                             c->second, characters));
        }
    }

    // gunPrice is not held against a count of guns here: the guns are the gun shop's models,
    // which the content check counts with the scenes.
    if (errors.size() != errorsBefore) return std::nullopt;
    return data;
}

std::optional<GameData::StoryLevels> GameData::Story(int map) const {
    if (map == 1) return StoryLevels(*this, true);
    if (map == 2) return StoryLevels(*this, false);
    return std::nullopt;
}

const std::string* GameData::StoryLevels::Objective(int level, Log& log) const {
    return storyOne_ ? ForLevel(data_->levelObjectives_StoryOne, level, log, "levelObjectives_StoryOne")
                     : ForLevel(data_->levelObjectives_StoryTwo, level, log, "levelObjectives_StoryTwo");
}

const int* GameData::StoryLevels::Cash(int level, Log& log) const {
    return storyOne_ ? ForLevel(data_->levelCash_StoryOne, level, log, "levelCash_StoryOne")
                     : ForLevel(data_->levelCash_StoryTwo, level, log, "levelCash_StoryTwo");
}

const int* GameData::StoryLevels::Experience(int level, Log& log) const {
    return storyOne_ ? ForLevel(data_->levelExperience_StoryOne, level, log, "levelExperience_StoryOne")
                     : ForLevel(data_->levelExperience_StoryTwo, level, log, "levelExperience_StoryTwo");
}

const int* GameData::StoryLevels::EnergyCost(int level, Log& log) const {
    return storyOne_ ? ForLevel(data_->energyCostOfLevel_StoryOne, level, log, "energyCostOfLevel_StoryOne")
                     : ForLevel(data_->energyCostOfLevel_StoryTwo, level, log, "energyCostOfLevel_StoryTwo");
}

}  // namespace overmatch
