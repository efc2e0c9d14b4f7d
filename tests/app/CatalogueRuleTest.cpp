// What content check says of a catalogue held against its pack: a small pack whose catalogue
// is the shipped one with its template lists pointed at the pack's few templates.

#include "cli/ContentCheckCommand.h"
#include "platform/services/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// Creates missing parent folders first, since an ofstream will not. An existing file is truncated,
// which lets a test replace one file of the pack. The stream is a temporary, so it is flushed and
// closed by the end of the statement and a check run next reads the whole text.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Holds the pack on disk and the catalogue in memory. A test edits either one, then calls Check,
// which writes the catalogue out and runs the command on the folder. GoogleTest builds a new
// fixture for each test but not for each row of a table, so the loops call WritePack again
// themselves.
class CatalogueRuleTest : public ::testing::Test {
protected:
    void SetUp() override { WritePack(); }

    // The pack as authored, a good one.
    void WritePack() {
        Write(dir / "build.json", R"({"scenes": ["Start", "Next"]})");
        Write(dir / "scenes/Start.json", R"({"objects": []})");
        Write(dir / "scenes/Next.json", R"({"objects": []})");
        // CharacterMotor sits on the child Body, so Hero counts as a character only if children
        // are searched too. Its two weapons just cover the two entries of gunPrice.
        Write(dir / "templates/Hero.json", R"({"name": "Hero", "components": [
            {"kind": "CharacterHealth"}, {"kind": "PlayerInput"}, {"kind": "WaypointList"},
            {"kind": "WeaponInventory", "weapons": [{"name": "Pistol"}, {"name": "Rifle"}]}],
            "children": [{"name": "Body", "components": [{"kind": "CharacterMotor"}]}]})");
        // A character by being a copy of one.
        Write(
            dir / "templates/Recruit.json",
            R"({"name": "Recruit", "template": "Hero", "components": [{"kind": "NameLabel", "displayName": "R"}]})");
        // Enough for an AI list, which asks for health and a motor. Without PlayerInput,
        // WaypointList or weapons it fails as a campaign character, and without weapons as a
        // team-battle player.
        Write(dir / "templates/Fighter.json", R"({"name": "Fighter", "components": [
            {"kind": "CharacterHealth"}, {"kind": "CharacterMotor"}]})");
        // Carries three weapons against two gun prices: having more than needed is accepted.
        Write(dir / "templates/Soldier.json", R"({"name": "Soldier", "components": [
            {"kind": "CharacterHealth"}, {"kind": "CharacterMotor"},
            {"kind": "WeaponInventory", "weapons": [{"name": "Pistol"}, {"name": "Rifle"}, {"name": "Shotgun"}]}]})");
        Write(dir / "templates/Cam.json", R"({"name": "Cam", "components": [{"kind": "Camera"}]})");
        // Fields not replaced below keep their shipped values, so the tests also depend on the
        // real catalogue passing the check.
        std::ifstream shipped(OVERMATCH_SOURCE_DIR "/content/catalogue.json");
        catalogue = Json::parse(shipped);
        catalogue["campaignCharacters"] = {"Hero", "Recruit"};
        // Braces around a single string still make a JSON array, here of one entry, which is why
        // problems are reported with an index such as [0].
        catalogue["pvPAntiTerroristCharacters"] = {"Soldier"};
        catalogue["pvPTerroristCharacters"] = {"Soldier"};
        catalogue["pvPAIAntiTerroristCharacters"] = {"Fighter"};
        catalogue["gunPrice"] = {0, 400};
        catalogue["pvPAITerroristCharacters"] = {"Fighter", "Hero"};
        catalogue["campaignMainCamera"] = "Cam";
        catalogue["pvPMainCamera"] = "";
    }

    // Edits to the catalogue reach the disk only here, so they must come before this call. Returns
    // the command's status, 0 for a good pack and 1 when problems are found, and puts the report
    // in out. The error stream is not passed on.
    int Check(std::string& out) {
        Write(dir / "catalogue.json", catalogue.dump());
        std::ostringstream o, e;
        const int status = RunContentCheck(HostOptions{}, dir / "", o, e);
        out = o.str();
        return status;
    }

    TempDirectory dir;
    Json catalogue;
};

TEST_F(CatalogueRuleTest, EveryTemplateItNamesIsInThePackAndEveryCharacterIsOne) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        const char* line;  // "" for a pack that passes
    };
    // A campaign character needs all four components, an AI one only CharacterHealth and
    // CharacterMotor, and the message lists just the missing ones. Fighter and Cam also lack
    // weapons, yet they give one problem: a template that is no character gets no second line
    // about guns.
    const Case cases[] = {
        {"as authored", [](Json&) {}, ""},
        {"a mistyped character", [](Json& c) { c["campaignCharacters"][0] = "Heor"; },
         "catalogue.json: field 'campaignCharacters[0]': template 'Heor' is not in the pack"},
        {"a mistyped camera", [](Json& c) { c["campaignMainCamera"] = "CampaignMainCam"; },
         "catalogue.json: field 'campaignMainCamera': template 'CampaignMainCam' is not in the pack"},
        {"a team battle name", [](Json& c) { c["pvPTerroristCharacters"] = {"PvP_Terrorist_0"}; },
         "catalogue.json: field 'pvPTerroristCharacters[0]': template 'PvP_Terrorist_0' is not in the pack"},
        {"a team battle camera", [](Json& c) { c["pvPMainCamera"] = "PvPMainCamera"; },
         "catalogue.json: field 'pvPMainCamera': template 'PvPMainCamera' is not in the pack"},
        {"no campaign camera", [](Json& c) { c["campaignMainCamera"] = ""; },
         "catalogue.json: field 'campaignMainCamera': names no template"},
        {"an empty entry", [](Json& c) { c["campaignCharacters"][1] = ""; },
         "catalogue.json: field 'campaignCharacters[1]': names no template"},
        {"a campaign character that is no player", [](Json& c) { c["campaignCharacters"][1] = "Fighter"; },
         "catalogue.json: field 'campaignCharacters[1]': template 'Fighter' is not a character: it has no "
         "PlayerInput, WaypointList"},
        {"a camera as a character", [](Json& c) { c["campaignCharacters"][0] = "Cam"; },
         "template 'Cam' is not a character: it has no CharacterHealth, PlayerInput, CharacterMotor, "
         "WaypointList"},
        {"more guns than a character carries",
         [](Json& c) {
             // Recruit is dropped because, as a copy of Hero, it also carries two weapons and
             // would add a second problem to the one expected. Soldier's three weapons still cover
             // three prices.
             c["campaignCharacters"] = {"Hero"};
             c["gunPrice"] = {0, 400, 800};
         },
         "catalogue.json: field 'campaignCharacters[0]': template 'Hero' carries 2 weapons; each of the 3 "
         "guns of gunPrice needs one"},
        {"a team-battle player short of guns",
         [](Json& c) {
             // Soldier stays valid at index 0, so the problem must be reported at index 1.
             c["pvPTerroristCharacters"] = {"Soldier", "Fighter"};
         },
         "catalogue.json: field 'pvPTerroristCharacters[1]': template 'Fighter' carries 0 weapons; each of "
         "the 2 "
         "guns of gunPrice needs one"},
        {"a camera as a combatant", [](Json& c) { c["pvPAITerroristCharacters"][1] = "Cam"; },
         "field 'pvPAITerroristCharacters[1]': template 'Cam' is not a character: it has no CharacterHealth, "
         "CharacterMotor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous row's change; otherwise changes would pile up and the count of one
        // problem would fail.
        WritePack();
        c.change(catalogue);
        std::string out;
        const int status = Check(out);
        if (!*c.line) {
            EXPECT_EQ(status, 0) << out;
            EXPECT_THAT(out, HasSubstr("content OK: 2 scenes, 5 templates"));
        } else {
            EXPECT_EQ(status, 1) << out;
            // The added newline means the message must end where the expected text does. Its start
            // is left open, as some rows leave out the file name.
            EXPECT_THAT(out, HasSubstr(std::string(c.line) + "\n"));
            EXPECT_THAT(out, HasSubstr("1 problem in"));
        }
    }
}

TEST_F(CatalogueRuleTest, EveryItemOfAShopHasAPriceAndNoPriceIsNegative) {
    // Team offers one figure to one side and two to the other, so cutting the terrorist prices to
    // one leaves only its second list short.
    const std::string shops = R"({"objects": [
        {"name": "Guns", "children": [{"name": "G0"}, {"name": "G1"}]},
        {"name": "Figures", "children": [{"name": "F0"}, {"name": "F1"}]},
        {"name": "Shop", "components": [{"kind": "GearSelection", "guns": ["Guns/G0", "Guns/G1"]}]},
        {"name": "Soldiers", "components": [{"kind": "CharacterSelection", "characters": ["Figures/F0", "Figures/F1"]}]},
        {"name": "Team", "components": [{"kind": "PvPCharacterSelection", "charactersAntiTerrorists": ["Figures/F0"],
                                         "charactersTerrorists": ["Figures/F0", "Figures/F1"]}]}]})";
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        const char* line;  // "" for a pack that passes
    };
    // Character prices come from the shipped catalogue unless a row replaces them, so the passing
    // row needs at least two in each list there.
    const Case cases[] = {
        {"a price for each", [](Json&) {}, ""},
        {"a gun without a price", [](Json& c) { c["gunPrice"] = {0}; },
         "Start.json: object 'Shop': field 'GearSelection.guns': has 2 items and the catalogue's gunPrice "
         "only 1: "
         "each item needs a price"},
        {"a character without a price",
         [](Json& c) {
             c["characterAntiTerroristPrices"] = {0};
             // Shortened along with the prices so both have one entry; the expected line concerns
             // the two figures Soldiers still offers.
             c["campaignCharacters"] = {"Hero"};
         },
         "Start.json: object 'Soldiers': field 'CharacterSelection.characters': has 2 items and the "
         "catalogue's "
         "characterAntiTerroristPrices only 1: each item needs a price"},
        {"a terrorist without a price", [](Json& c) { c["characterTerroristPrices"] = {0}; },
         "Start.json: object 'Team': field 'PvPCharacterSelection.charactersTerrorists': has 2 items and the "
         "catalogue's characterTerroristPrices only 1: each item needs a price"},
        {"a negative price",
         [](Json& c) {
             c["gunPrice"] = {0, -400};
         },
         "catalogue.json: field gunPrice[1]: expected a whole number from 0 to 2147483647, found -400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritePack();
        // Must follow WritePack, which resets this scene to one without objects.
        Write(dir / "scenes/Start.json", shops);
        c.change(catalogue);
        std::string out;
        const int status = Check(out);
        if (!*c.line) {
            EXPECT_EQ(status, 0) << out;
        } else {
            EXPECT_EQ(status, 1) << out;
            // The number of problems is not checked here, so a row may cause further lines.
            EXPECT_THAT(out, HasSubstr(std::string(c.line) + "\n"));
        }
    }
}

TEST_F(CatalogueRuleTest, ACharacterWhoseTemplateNoLongerPlacesTheCharacterIsNotOne) {
    // Without its "template" entry Recruit keeps only its NameLabel. All four required components
    // came from Hero, so all four are reported missing though the catalogue is unchanged.
    Write(dir / "templates/Recruit.json",
          R"({"name": "Recruit", "components": [{"kind": "NameLabel", "displayName": "R"}]})");
    std::string out;
    EXPECT_EQ(Check(out), 1);
    EXPECT_THAT(out,
                HasSubstr("catalogue.json: field 'campaignCharacters[1]': template 'Recruit' is not a "
                          "character: it has no CharacterHealth, PlayerInput, CharacterMotor, WaypointList"));
}

}  // namespace
}  // namespace overmatch
