// The catalogue: the shipped content loads, levels read their own story's entries, indexes out
// of range read as null, and every fault of a bad catalogue is reported with its field.

#include "profile/GameData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <functional>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Json = nlohmann::json;

// The macro has to expand to a string literal, since the path is joined from adjacent literals at
// compile time.
const char* const kShipped = OVERMATCH_SOURCE_DIR "/content/catalogue.json";

// Consecutive numbers make each entry reveal its index: Counting(200, 18) runs from 200 to 217, so
// a read of 211 came from index 11.
std::vector<int> Counting(int first, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + i);
    return v;
}
// The text counterpart of Counting. Suffixes start at 0, so the text for level 12 ends in 11.
std::vector<std::string> Texts(const std::string& prefix, int count) {
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

// A valid catalogue whose story-one values are 1xx and story-two values 2xx, so that a read
// shows which array it came from.
Json ValidCatalogue() {
    // The ranges of the number arrays do not overlap within a story either: cash starts at x00,
    // experience at x30 and energy at x60, with 18 entries each, so a read from the wrong field
    // shows as well. The price lists are just long enough for the characters: three anti-terrorist
    // prices cover three campaign and two team battle templates, and two terrorist prices cover
    // two templates. The cases that spoil a list rely on these sizes.
    return Json{
        {"levelObjectives_StoryOne", Texts("one objective ", kLevelsPerStory)},
        {"levelObjectives_StoryTwo", Texts("two objective ", kLevelsPerStory)},
        {"levelHints_StoryOne", Texts("one hint ", kLevelsPerStory)},
        {"levelHints_StoryTwo", Texts("two hint ", kLevelsPerStory)},
        {"levelCash_StoryOne", Counting(100, kLevelsPerStory)},
        {"levelCash_StoryTwo", Counting(200, kLevelsPerStory)},
        {"levelExperience_StoryOne", Counting(130, kLevelsPerStory)},
        {"levelExperience_StoryTwo", Counting(230, kLevelsPerStory)},
        {"energyCostOfLevel_StoryOne", Counting(160, kLevelsPerStory)},
        {"energyCostOfLevel_StoryTwo", Counting(260, kLevelsPerStory)},
        {"campaignCharacters", Texts("Player_Soldier_", 3)},
        {"pvPAntiTerroristCharacters", Texts("PvP_AntiTerrorist_", 2)},
        {"pvPTerroristCharacters", Texts("PvP_Terrorist_", 2)},
        {"pvPAIAntiTerroristCharacters", Texts("PvP_AI_AntiTerrorist_", 4)},
        {"pvPAITerroristCharacters", Texts("PvP_AI_Terrorist_", 4)},
        {"characterAntiTerroristPrices", {0, 500, 1000}},
        {"characterTerroristPrices", {0, 600}},
        {"campaignMainCamera", "CampaignMainCamera"},
        {"pvPMainCamera", "PvPMainCamera"},
        {"gunPrice", {0, 400, 800}},
        {"storeAddress", "https://store.test/"},
        {"developerName", "Maker & Sons"},
        {"socialPage", "https://social.test/maker"},
    };
}

// Runs against the real content file, so an edit to the catalogue can fail here without any change
// to the code. The exact counts, such as six campaign characters and twelve guns, have to be
// updated along with the content.
TEST(GameDataShipped, LoadsWithNoErrorsAndCoversEveryLevelCharacterAndGun) {
    std::vector<std::string> errors;
    auto data = GameData::Load(kShipped, errors);
    ASSERT_TRUE(data.has_value());
    EXPECT_THAT(errors, IsEmpty());
    // The story's levels, then the two survival levels the level selection starts as 19 and 20.
    constexpr std::size_t kSurvivalLevels = 2;
    // 18 story levels and 2 survival levels make 20 entries. A list longer than the story is
    // therefore valid, and only a shorter one is refused.
    EXPECT_EQ(data->levelObjectives_StoryTwo.size(),
              static_cast<std::size_t>(kLevelsPerStory) + kSurvivalLevels);
    EXPECT_EQ(data->campaignCharacters.size(), 6u);
    EXPECT_EQ(data->campaignCharacters[0].name(), "Player_Soldier_0");
    // Entry 0 is pinned as free, for the first character here and for the first gun below.
    EXPECT_EQ(data->characterAntiTerroristPrices[0], 0);
    EXPECT_EQ(data->gunPrice.size(), 12u);
    EXPECT_EQ(data->gunPrice[0], 0);
    EXPECT_EQ(data->campaignMainCamera.name(), "CampaignMainCamera");
    // Team battle: a player template for every character a side's shop sells, and at least one
    // computer-controlled template a side.
    EXPECT_EQ(data->pvPAntiTerroristCharacters.size(), data->characterAntiTerroristPrices.size());
    EXPECT_EQ(data->pvPTerroristCharacters.size(), data->characterTerroristPrices.size());
    EXPECT_THAT(data->pvPAIAntiTerroristCharacters, Not(IsEmpty()));
    EXPECT_THAT(data->pvPAITerroristCharacters, Not(IsEmpty()));
    EXPECT_EQ(data->pvPMainCamera.name(), "PvPMainCamera");
}

// Gives each test a freshly parsed valid catalogue and an empty log. The errors member has to stay
// declared before data, because members are initialised in declaration order and FromJson receives
// it. Should the catalogue be rejected, value() throws and the tests fail before their bodies run.
class GameDataLevels : public ::testing::Test {
protected:
    std::vector<std::string> errors;
    GameData data = GameData::FromJson(ValidCatalogue(), errors).value();
    Log log;
};

// Comparing addresses rather than values proves that a read points into the catalogue's own array
// at level minus one, and not at a copy or at an equal entry elsewhere.
TEST_F(GameDataLevels, LevelOneAndEighteenReadEntriesZeroAndSeventeen) {
    auto story = data.Story(1);
    ASSERT_TRUE(story.has_value());
    EXPECT_EQ(story->Objective(1, log), &data.levelObjectives_StoryOne[0]);
    EXPECT_EQ(story->Cash(1, log), &data.levelCash_StoryOne[0]);
    EXPECT_EQ(story->Objective(18, log), &data.levelObjectives_StoryOne[17]);
    EXPECT_EQ(story->Cash(18, log), &data.levelCash_StoryOne[17]);
    EXPECT_EQ(story->Experience(18, log), &data.levelExperience_StoryOne[17]);
    EXPECT_EQ(story->EnergyCost(18, log), &data.energyCostOfLevel_StoryOne[17]);
    EXPECT_TRUE(log.Lines().empty());
}

// Level 12 is index 11, which gives 200 + 11 = 211 for cash, 230 + 11 = 241 for experience and 260
// + 11 = 271 for energy. Story one would give 111, 141 and 171.
TEST_F(GameDataLevels, StoryTwoReadsOnlyStoryTwoArrays) {
    auto story = data.Story(2);
    ASSERT_TRUE(story.has_value());
    EXPECT_EQ(*story->Objective(12, log), "two objective 11");
    EXPECT_EQ(*story->Cash(12, log), 211);
    EXPECT_EQ(*story->Experience(12, log), 241);
    EXPECT_EQ(*story->EnergyCost(12, log), 271);
}

TEST_F(GameDataLevels, AMapThatIsNoStoryHasNoArrays) {
    for (int map : {0, 3, -1}) EXPECT_FALSE(data.Story(map).has_value()) << map;
}

TEST_F(GameDataLevels, LevelsOutsideTheStoryReadNullAndAreLogged) {
    auto story = data.Story(2);
    // 0 and 19 sit just outside the valid levels 1 to 18. INT_MIN is here because subtracting 1
    // from it overflows an int, so the range has to be checked before a level becomes an index.
    for (int level : {0, -1, 19, INT_MIN, INT_MAX}) {
        EXPECT_EQ(story->Cash(level, log), nullptr) << level;
        EXPECT_EQ(story->Objective(level, log), nullptr) << level;
    }
    EXPECT_TRUE(log.Contains("levelCash_StoryTwo has no entry for level 19"));
    EXPECT_TRUE(log.Contains("levelObjectives_StoryTwo has no entry for level 0"));
}

// Unlike the story reads, At takes an index that starts at 0: with three entries, 2 is the last
// valid one and 3 the first refused.
TEST_F(GameDataLevels, AtReadsInRangeAndLogsOutOfRange) {
    EXPECT_EQ(GameData::At(data.gunPrice, 2, log, "gunPrice"), &data.gunPrice[2]);
    EXPECT_TRUE(log.Lines().empty());
    for (int index : {-1, 3, INT_MAX, INT_MIN}) {
        EXPECT_EQ(GameData::At(data.campaignCharacters, index, log, "campaignCharacters"), nullptr) << index;
    }
    // Four refused reads leave exactly four lines, one for each index.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("campaignCharacters has no entry 3 (3 entries)"));
}

// One way to break a valid catalogue. The spoil function edits the JSON in place and must
// introduce a single fault, because the test accepts exactly one error. The error text begins
// right after "field ", so it starts with the field's name.
struct BadCatalogue {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* error;  // the one error expected, in part
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadCatalogue. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCatalogue& c, std::ostream* out) { *out << c.name; }

class GameDataBad : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(GameDataBad, IsRejectedWithOneErrorNamingTheFileAndField) {
    Json json = ValidCatalogue();
    // Each case spoils its own new catalogue, so no fault carries over into the next.
    GetParam().spoil(json);
    std::vector<std::string> errors;
    EXPECT_FALSE(GameData::FromJson(json, errors).has_value());
    // The count is asserted before errors[0] is read, as indexing an empty vector would be
    // undefined.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr(std::string("catalogue.json: field ") + GetParam().error));
}

// Drops the last entry, turning 18 level entries into 17 or two terrorist prices into one. The
// field must hold a non-empty array, or the subtraction would wrap around.
void Shorten(Json& j, const char* field) { j[field].erase(j[field].size() - 1); }

// Each row's name becomes part of a test name, so it has to be unique and made of letters, digits
// and underscores. Most errors are given only in part, which leaves the rest of the wording free
// to change.
INSTANTIATE_TEST_SUITE_P(
    GameDataCatalogues, GameDataBad,
    ::testing::Values(
        BadCatalogue{"ShortCash", [](Json& j) { Shorten(j, "levelCash_StoryOne"); },
                     "levelCash_StoryOne: has 17 entries; each of the story's 18 levels needs one"},
        BadCatalogue{"ShortObjectives", [](Json& j) { Shorten(j, "levelObjectives_StoryTwo"); },
                     "levelObjectives_StoryTwo: has 17 entries"},
        BadCatalogue{"ShortHints", [](Json& j) { Shorten(j, "levelHints_StoryTwo"); },
                     "levelHints_StoryTwo: has 17 entries"},
        BadCatalogue{"ShortExperience", [](Json& j) { j["levelExperience_StoryTwo"] = Json::array(); },
                     "levelExperience_StoryTwo: has 0 entries"},
        BadCatalogue{"ShortEnergy", [](Json& j) { Shorten(j, "energyCostOfLevel_StoryOne"); },
                     "energyCostOfLevel_StoryOne: has 17 entries"},
        BadCatalogue{
            "PricesShortOfCampaign", [](Json& j) { j["campaignCharacters"].push_back("Player_Soldier_3"); },
            "characterAntiTerroristPrices: has 3 prices; each of the 4 campaignCharacters needs one"},
        BadCatalogue{"PricesShortOfPvPAntiTerrorists",
                     [](Json& j) {
                         // Two names are needed: three prices would still cover the two existing
                         // templates plus one, while four templates exceed them.
                         for (const char* name : {"PvP_AntiTerrorist_2", "PvP_AntiTerrorist_3"}) {
                             j["pvPAntiTerroristCharacters"].push_back(name);
                         }
                     },
                     "characterAntiTerroristPrices: has 3 prices; each of the 4 pvPAntiTerroristCharacters"},
        BadCatalogue{"PricesShortOfPvPTerrorists", [](Json& j) { Shorten(j, "characterTerroristPrices"); },
                     "characterTerroristPrices: has 1 prices; each of the 2 pvPTerroristCharacters"},
        BadCatalogue{"ArrayAsText", [](Json& j) { j["levelCash_StoryOne"] = "100"; },
                     "levelCash_StoryOne: expected an array, found string"},
        BadCatalogue{"NumberAsObjective", [](Json& j) { j["levelObjectives_StoryTwo"][3] = 5; },
                     "levelObjectives_StoryTwo[3]: expected a text, found number 5"},
        BadCatalogue{"FractionalPrice", [](Json& j) { j["gunPrice"][2] = 12.5; },
                     "gunPrice[2]: expected a whole number, found number 12.5"},
        BadCatalogue{"NegativePrice", [](Json& j) { j["characterTerroristPrices"][1] = -600; },
                     "characterTerroristPrices[1]: expected a whole number from 0 to 2147483647, found -600"},
        BadCatalogue{"CashBeyondInt", [](Json& j) { j["levelCash_StoryTwo"][17] = 3000000000u; },
                     "levelCash_StoryTwo[17]: expected a whole number from 0"},
        BadCatalogue{"TemplateAsNumber", [](Json& j) { j["pvPAITerroristCharacters"][0] = 7; },
                     "pvPAITerroristCharacters[0]: expected the name of a template, found number 7"},
        BadCatalogue{"CameraAsArray",
                     [](Json& j) { j["campaignMainCamera"] = Json::array({"CampaignMainCamera"}); },
                     "campaignMainCamera: expected the name of a template, found array"},
        BadCatalogue{"UnknownField", [](Json& j) { j["gunPrices"] = Json::array(); },
                     "gunPrices: unknown field"},
        BadCatalogue{"MissingField", [](Json& j) { j.erase("pvPMainCamera"); }, "pvPMainCamera: missing"}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(GameDataErrors, EveryFaultIsReportedTogether) {
    Json json = ValidCatalogue();
    json["levelHints_StoryOne"][0] = nullptr;
    // The typed zero asks for removal by position. The first entry goes, leaving 17 of 18.
    json["levelCash_StoryTwo"].erase(std::size_t{0});
    json.erase("gunPrice");
    json["storyThree"] = Json::array();
    std::vector<std::string> errors;
    EXPECT_FALSE(GameData::FromJson(json, errors).has_value());
    // ElementsAre fixes the order as well as the texts. The errors do not follow the order of the
    // edits above: the unknown field, added last, comes first, and the short cash list comes after
    // the missing gunPrice. The null hint causes no length error, since its array still has 18
    // entries.
    EXPECT_THAT(errors,
                ElementsAre("catalogue.json: field storyThree: unknown field",
                            "catalogue.json: field levelHints_StoryOne[0]: expected a text, found null",
                            "catalogue.json: field gunPrice: missing",
                            "catalogue.json: field levelCash_StoryTwo: has 17 entries; each of the story's "
                            "18 levels needs one"));
}

TEST(GameDataErrors, AFileThatIsNotACatalogueIsOneErrorNamingIt) {
    struct Case {
        std::string text;
        const char* error;
    };
    // The cases cover empty text, JSON cut off in the middle, valid JSON of the wrong kind, a byte
    // that is not valid UTF-8 and a number of 400 digits, which is beyond the range of a double.
    // Each must end in one error and no exception.
    for (const Case& c :
         {Case{"", "catalogue.json: not valid JSON"}, Case{"{\"gunPrice\": [0,", "not valid JSON"},
          Case{"[]", "catalogue.json: expected an object of catalogue fields, found array"},
          Case{"\"\xff\"", "not valid JSON"},
          // A number too long for any numeric type is refused like any other bad text.
          Case{"{\"gunPrice\": [" + std::string(400, '9') + "]}", "not valid JSON"}}) {
        std::vector<std::string> errors;
        EXPECT_FALSE(GameData::Parse(c.text, errors).has_value()) << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_THAT(errors[0], HasSubstr(c.error));
    }
    std::vector<std::string> errors;
    // The directory does not exist either, so opening the file fails before there is any text to
    // parse, and the error still names the file.
    EXPECT_FALSE(GameData::Load("/nonexistent/dir/catalogue.json", errors).has_value());
    EXPECT_THAT(errors, ElementsAre(HasSubstr("catalogue.json: cannot be opened")));
}

}  // namespace
}  // namespace overmatch
