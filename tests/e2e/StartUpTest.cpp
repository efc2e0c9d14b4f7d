// The shipped start-up scene through the program: a fresh profile gets its first-run values
// and the next scene of the build list loads after the loading screen; a later start only
// resets the view preference. And what content check says about the start-up scene.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>

namespace overmatch {
namespace {

using test::RunOvermatch;
using test::ShippedContent;
using test::TempDirectory;
using test::WriteFile;
using ::testing::HasSubstr;
using ::testing::Not;

class StartUp : public ::testing::Test {
protected:
    test::ProgramRun Play(std::string_view script, std::vector<std::string> extra = {}) {
        return test::PlayShipped(dir, dir / "profile.db", dir / "script.txt", script, extra);
    }

    TempDirectory dir;
};

TEST_F(StartUp, AFreshProfileIsPreparedAndTheNextSceneLoadsAfterTheLoadingScreen) {
    auto run = Play("scene\nwait 2.9\nscene\nwait 0.5\nscene\nprofile\n", {"--fresh"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Splash (build index 0)\n"
              "Splash (build index 0)\n"
              "Menus (build index 1)\n"
              "AmbientMusic int 3\n"
              "AmbientSound int 3\n"
              "Cash int 100\n"
              "CurrentlySelectedAntiTerroristCharacter int 0\n"
              "CurrentlySelectedCharacterTypePref int 1\n"
              "CurrentlySelectedGun int 0\n"
              "CurrentlySelectedTerroristCharacter int 0\n"
              "EnemyKilled int 0\n"
              "Energy int 10\n"
              "FAR int 60\n"
              "GDPRValue int 0\n"
              "GameDifficulty int 1\n"
              "IsGDPRSet int 3\n"
              "IsPlayerNameSet int 3\n"
              "Language int 4\n"
              "LevelsOfStory_One int 1\n"
              "LevelsOfStory_Two int 1\n"
              // Written by the home screen as it opens: no story chosen, campaign play.
              "Map int 0\n"
              "Mode int 1\n"
              "PlayerName string \"Agent\"\n"
              "PvPCounter int 0\n"
              "Quality int 0\n"
              "Sensitivity float 1.3\n"
              "ShowLevelsOrHome int 0\n"
              "TheFirstRun int 3\n"
              "UnlockAntiTerroristCharacter0 int 3\n"
              "UnlockGun0 int 3\n"
              "UnlockTerroristCharacter0 int 3\n");

    // The next start keeps the profile and sends the menus to their home screen again.
    const std::string profile = (dir / "profile.db").string();
    ASSERT_EQ(
        RunOvermatch(dir, {"profile", "set", "ShowLevelsOrHome", "int", "3", "--profile", profile}).status,
        0);
    ASSERT_EQ(RunOvermatch(dir, {"profile", "set", "Cash", "int", "640", "--profile", profile}).status, 0);
    auto again = Play("profile\n");
    EXPECT_THAT(again.out, HasSubstr("Cash int 640\n"));
    EXPECT_THAT(again.out, HasSubstr("ShowLevelsOrHome int 0\n"));
    EXPECT_THAT(again.out, HasSubstr("TheFirstRun int 3\n"));
}

TEST_F(StartUp, ContentCheckWarnsAboutEraseAtStartAndRejectsAnUnknownAdvertManagerTemplate) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        int status;
        const char* line;  // expected in the output; empty: no line about the start-up scene
    };
    const Case cases[] = {
        {"as shipped", [](nlohmann::json&) {}, 0, ""},
        {"erase at start", [](nlohmann::json& c) { c["deleteAllWhenStart"] = true; }, 0,
         "warning: Splash.json: object 'Splash': field 'Splash.deleteAllWhenStart': is on: every start "
         "erases "
         "the player's whole profile"},
        {"an unknown template", [](nlohmann::json& c) { c["adsManager"] = "Nowhere"; }, 1,
         "template 'Nowhere' is not in the pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path pack = dir / c.name;
        std::filesystem::copy(ShippedContent(), pack, std::filesystem::copy_options::recursive);
        auto scene = nlohmann::json::parse(test::ReadWhole(pack / "scenes/Splash.json"));
        c.change(scene["objects"][0]["components"][0]);
        WriteFile(pack / "scenes/Splash.json", scene.dump(2));
        auto run = RunOvermatch(dir, {"content", "check", pack.string()});
        EXPECT_EQ(run.status, c.status) << run.out;
        if (*c.line) {
            EXPECT_THAT(run.out, HasSubstr(c.line));
        } else {
            EXPECT_THAT(run.out, Not(HasSubstr("Splash.json")));
            EXPECT_THAT(run.out, HasSubstr("content OK"));
        }
    }
}

}  // namespace
}  // namespace overmatch
