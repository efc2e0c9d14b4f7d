/*
 * Writes a small content pack to a temporary directory, runs the pack's check on it with the level
 * scene rules, and compares the printed problems word for word and in order. The first two tests
 * work from one passing scene, unchanged or altered by a small function per case; the last puts
 * its level at chosen entries of the loader's lists under the campaign scene names. The helpers
 * and the changes reach into the JSON by position, so they depend on the order of objects,
 * children and components in the good scene. The check reads files, so a changed scene counts only
 * once it has been written out.
 */
#include "campaign/LevelSceneRules.h"

#include "actors/SlowMotionAbility.h"
#include "actors/StopAtWaypoint.h"
#include "campaign/LevelLoader.h"
#include "campaign/LevelManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/EngineKinds.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/kit/KitKinds.h"
#include "platform/services/TempDirectory.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::TempDirectory;
using Json = nlohmann::json;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Stands for the explosives' kind, which a wave may hold beside characters.
class ExplosiveStandIn : public Component {
public:
    // The scenes refer to a component by this string, and the rules can know this local type by
    // nothing else. It has to stay equal to the kind named in the rule's message for the explosive
    // case to pass.
    static constexpr std::string_view kKindName = "ExplosiveObjects";
    static void Reflect(Reflector<ExplosiveStandIn>&) {}
};

// A level scene that passes: two waves (E1 and E2, then E3), an ally that belongs to no wave,
// a start point with its route, two covers, a control that switches between them, and a
// loader over the inactive levels.
Json GoodScene() {
    // Some parts are here for what the cases do with them. Friend is on side 1 and in no wave,
    // which draws no complaint, while an enemy on side 2 in no wave does. Level_2 holds an enemy
    // but neither a LevelManager nor a LevelProgress, so it serves both as another level's content
    // and as an object that is no level. The empty second entry of the loader's list shows that a
    // gap there is accepted.
    return Json::parse(R"({"objects": [
      {"name": "Levels", "children": [
        {"name": "Level_1", "active": false,
         "components": [
           {"kind": "LevelManager", "useTime": true, "minutes": 2, "seconds": 30,
            "playerInsPos": "Levels/Level_1/Start", "levelProgress": "Levels/Level_1"},
           {"kind": "LevelProgress", "covers": ["Levels/Level_1/Cover_1", "Levels/Level_1/Cover_2"],
            "enemy": [{"enemyWave": ["Levels/Level_1/E1", "Levels/Level_1/E2"]},
                      {"enemyWave": ["Levels/Level_1/Group/E3"]}]}],
         "children": [
           {"name": "Start", "components": [{"kind": "WaypointList", "waypoints": ["Levels/Level_1/W1"]}]},
           {"name": "W1"},
           {"name": "Cover_1", "components": [{"kind": "BoxCollider", "isTrigger": true}, {"kind": "StopAtWaypoint"}]},
           {"name": "Cover_2", "components": [{"kind": "BoxCollider", "isTrigger": true}, {"kind": "StopAtWaypoint"}]},
           {"name": "E1", "active": false, "components": [{"kind": "CharacterHealth"}, {"kind": "ActorSide", "side": 2}]},
           {"name": "E2", "active": false, "components": [{"kind": "CharacterHealth"}, {"kind": "ActorSide", "side": 2}]},
           {"name": "Group", "children": [
             {"name": "E3", "active": false,
              "components": [{"kind": "CharacterHealth"}, {"kind": "ActorSide", "side": 2}]}]},
           {"name": "Friend", "components": [{"kind": "CharacterHealth"}, {"kind": "ActorSide", "side": 1}]}]},
        {"name": "Level_2", "active": false, "children": [
           {"name": "X", "components": [{"kind": "CharacterHealth"}, {"kind": "ActorSide", "side": 2}]}]}]},
      {"name": "Canvas", "children": [
        {"name": "Switch", "components": [{"kind": "Button", "onClick": [
          {"target": "Levels/Level_1", "component": "LevelProgress", "handler": "SwitchPosition"}]}]}]},
      {"name": "Loader", "components": [{"kind": "LevelLoader", "levels": ["Levels/Level_1", ""]}]}
    ]})");
}

// These helpers return references into the caller's scene, so assigning through them changes that
// scene. They count positions: object 0 is Levels, 1 is Canvas and 2 is Loader, and Level_1 is the
// first child of Levels. Something inserted before one of these would make them point at the wrong
// element without an error; additions belong at the end.
Json& Level(Json& scene) { return scene["objects"][0]["children"][0]; }
// The LevelManager has to stay component 0 of Level_1 and the LevelProgress component 1.
Json& Manager(Json& scene) { return Level(scene)["components"][0]; }
Json& Progress(Json& scene) { return Level(scene)["components"][1]; }
Json& Loader(Json& scene) { return scene["objects"][2]["components"][0]; }
// Waves count from 0: wave 0 holds E1 and E2, wave 1 holds only E3.
Json& Wave(Json& scene, int w) { return Progress(scene)["enemy"][w]["enemyWave"]; }
// Level_1 as a survival level: two waves spawned at its waypoint over its two covers.
void Survival(Json& scene) {
    // The good scene has no mode field; indexing a JSON object that is not const creates the
    // missing key, so this line adds it.
    Progress(scene)["mode"] = "SurvivalMode";
    // The authored waves go, but E1, E2 and E3 stay in the level. The unchanged survival case
    // expects no problem, so enemies outside the waves are not reported in this mode.
    Progress(scene)["enemy"] = Json::array();
    // Two waves match the two covers exactly; one wave more brings the warning about covers. The
    // second wave names the same waypoint twice, which is accepted for places, unlike for enemies
    // in a wave.
    Progress(scene)["enemyIns"] = Json::parse(
        R"([{"enemyPos": ["Levels/Level_1/W1"]}, {"enemyPos": ["Levels/Level_1/W1", "Levels/Level_1/W1"]}])");
    // This is a template's name, not an object path. Check writes the file for it, with the
    // CharacterHealth that makes it a character.
    Progress(scene)["enemyTemplates"] = Json::array({"Grunt"});
}

class LevelSceneRulesTest : public ::testing::Test {
protected:
    // Fills the registry with the kinds the scenes name: the two library calls bring the general
    // ones, the rest are added one by one. A case that uses a further kind needs it registered
    // here too.
    void SetUp() override {
        RegisterEngineKinds(kinds);
        RegisterKitKinds(kinds);
        kinds.Add<StopAtWaypoint>();
        kinds.Add<LevelProgress>();
        kinds.Add<LevelManager>();
        kinds.Add<LevelLoader>();
        kinds.Add<SlowMotionAbility>();
        kinds.Add<ExplosiveStandIn>();
    }

    // The problems `content check` finds in the scene, as it prints them.
    std::vector<std::string> Check(const Json& scene, const std::string& name = "Levels") {
        // The doubled braces are literal ones for fmt. With the default name this writes
        // {"scenes": ["Levels", "Empty"]}.
        Write("build.json", fmt::format(R"({{"scenes": ["{}", "Empty"]}})", name));
        // The name is also the file name that opens the expected messages, as in "Levels.json:
        // object ...". One test calls Check many times in the same directory, and each call
        // overwrites the scene of that name. Scenes left from earlier calls under other names are
        // no longer in the build list and add no problems.
        Write("scenes/" + name + ".json", scene.dump());
        Write("scenes/Empty.json", R"({"objects": []})");
        Write("templates/Grunt.json", R"({"name": "Grunt", "components": [{"kind": "CharacterHealth"}]})");
        // A template without a CharacterHealth, for the case that spawns something that is no
        // character.
        Write("templates/Crate.json", R"({"name": "Crate"})");
        std::vector<ContentError> errors;
        // Opening and checking add to the same list. If the pack cannot be opened, the check is
        // skipped and the problems found while opening are still returned, so a broken file shows
        // up as a mismatch rather than a crash.
        auto pack = ContentPack::Open(dir / "", errors);
        if (pack) pack->Check(kinds, errors, LevelSceneRules());
        std::vector<std::string> lines;
        for (const auto& e : errors) lines.push_back(e.ToString());
        return lines;
    }

    void Write(const std::string& name, const std::string& text) {
        // Names such as "scenes/Levels.json" need their folder first; creating one that already
        // exists does nothing.
        std::filesystem::create_directories((dir / name).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the pack is opened. Opening it this way empties an existing file, so no text of a
        // longer earlier scene remains.
        std::ofstream(dir / name) << text;
    }

    TempDirectory dir;
    KindRegistry kinds;
};

TEST_F(LevelSceneRulesTest, AGoodLevelPasses) { EXPECT_THAT(Check(GoodScene()), IsEmpty()); }

TEST_F(LevelSceneRulesTest, EachFaultIsReportedWithItsObjectAndField) {
    // The start shared by the messages about Level_1. Cases whose problem lies on another object
    // spell out the whole line, and a problem that is only a warning has "warning: " in front.
    const std::string level = "Levels.json: object 'Levels/Level_1': field ";
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::vector<std::string> errors;
    };
    // Each case gives the complete output, so a second problem caused by the same change is listed
    // too. Emptying wave 1 gives two lines, because E3 is then an enemy in no wave. Removing all
    // waves gives one line: the enemies are not reported singly when there is no wave at all. For
    // an object named twice, the later entry is reported and the message points back to the
    // earlier one.
    const Case cases[] = {
        {"no wave",
         [](Json& s) { Progress(s)["enemy"] = Json::array(); },
         {level +
          "'LevelProgress.enemy': a level needs at least one wave: without one it is won as it starts"}},
        {"an empty wave",
         [](Json& s) { Wave(s, 1) = Json::array(); },
         {level + "'LevelProgress.enemy[1].enemyWave': wave 1 has no enemy",
          level + "'LevelProgress.enemy': 'Levels/Level_1/Group/E3' is an enemy of this level but in none of "
                  "its waves"}},
        {"an enemy in two waves",
         [](Json& s) { Wave(s, 1).push_back("Levels/Level_1/E1"); },
         {level + "'LevelProgress.enemy[1].enemyWave[1]': 'Levels/Level_1/E1' is already named in "
                  "LevelProgress.enemy[0].enemyWave[0]: each enemy belongs to one wave"}},
        {"an enemy twice in a wave",
         [](Json& s) { Wave(s, 0).push_back("Levels/Level_1/E2"); },
         {level + "'LevelProgress.enemy[0].enemyWave[2]': 'Levels/Level_1/E2' is already named in "
                  "LevelProgress.enemy[0].enemyWave[1]: each enemy belongs to one wave"}},
        {"an enemy in no wave",
         [](Json& s) { Wave(s, 0).erase(1); },
         {level +
          "'LevelProgress.enemy': 'Levels/Level_1/E2' is an enemy of this level but in none of its waves"}},
        {"a wave entry naming nothing",
         [](Json& s) { Wave(s, 1).push_back(nullptr); },
         {level + "'LevelProgress.enemy[1].enemyWave[1]': names no object"}},
        {"an enemy of another level",
         [](Json& s) { Wave(s, 1).push_back("Levels/Level_2/X"); },
         {level +
          "'LevelProgress.enemy[1].enemyWave[1]': 'Levels/Level_2/X' is not part of this level, so it "
          "never comes into play while the level runs"}},
        {"a wave entry that is neither a character nor an explosive",
         [](Json& s) { Wave(s, 1).push_back("Levels/Level_1/W1"); },
         {level +
          "'LevelProgress.enemy[1].enemyWave[1]': 'Levels/Level_1/W1' is neither a character (a "
          "CharacterHealth) nor an explosive (ExplosiveObjects): nothing would report its end, so its "
          "wave would never be cleared"}},
        {"an explosive in a wave",
         [](Json& s) {
             // Added at the end of the children, so the positions that other code counts on do not
             // move.
             Level(s)["children"].push_back(
                 Json::parse(R"({"name": "Barrel", "components": [{"kind": "ExplosiveObjects"}]})"));
             // The barrel has no CharacterHealth, yet the wave accepts it because of its
             // ExplosiveObjects kind; the waypoint in the case before has neither and is refused.
             Wave(s, 1).push_back("Levels/Level_1/Barrel");
         },
         {}},
        {"two siblings of one name",
         [](Json& s) {
             // Child 6 of Level_1 is Group, counting Start, W1, the two covers, E1 and E2 as 0 to
             // 5. The two crates follow E3 inside it, and only the pair of equal names is
             // reported.
             Level(s)["children"][6]["children"].push_back(Json::parse(R"({"name": "Crate"})"));
             Level(s)["children"][6]["children"].push_back(Json::parse(R"({"name": "Crate"})"));
         },
         {"warning: Levels.json: object 'Levels/Level_1/Group': two children are named 'Crate': only the "
          "first can be named by its path"}},
        {"a survival level spawns its own waves", [](Json& s) { Survival(s); }, {}},
        {"a survival level without covers",
         [](Json& s) {
             Survival(s);
             Progress(s)["covers"] = Json::array();
             // Takes the SwitchPosition call off the button. Otherwise the missing covers would
             // also break the rule that switching needs two of them, and a second message would
             // appear.
             s["objects"][1]["children"][0]["components"][0]["onClick"] = Json::array();
         },
         {level + "'LevelProgress.covers': a survival run moves the player from cover to cover and starts "
                  "over after the last; it needs at least one cover point"}},
        {"more survival waves than covers",
         [](Json& s) {
             Survival(s);
             // Makes three waves for the two covers. This is reported as a warning, while having
             // no cover at all is an error.
             Progress(s)["enemyIns"].push_back(Json::parse(R"({"enemyPos": ["Levels/Level_1/W1"]})"));
         },
         {"warning: " + level +
          "'LevelProgress.covers': 2 covers for 3 survival waves: each wave is fought from its own cover; "
          "the "
          "waves beyond the last cover are never reached, but the one after it comes with the first wave "
          "again"}},
        {"a survival level without waves or templates",
         [](Json& s) {
             Survival(s);
             Progress(s)["enemyIns"] = Json::array();
             Progress(s)["enemyTemplates"] = Json::array();
         },
         {level + "'LevelProgress.enemyIns': a survival level needs at least one wave",
          level + "'LevelProgress.enemyTemplates': a survival level needs an enemy template to spawn"}},
        {"a survival wave without places and a template that is no character",
         [](Json& s) {
             Survival(s);
             // The wave itself stays in the list, so there are still two waves for two covers and
             // only its missing places are reported.
             Progress(s)["enemyIns"][1]["enemyPos"] = Json::array();
             // Grunt remains entry 0, so the message has to name entry 1.
             Progress(s)["enemyTemplates"].push_back("Crate");
         },
         {level + "'LevelProgress.enemyIns[1].enemyPos': survival wave 1 has no place to spawn at",
          level +
              "'LevelProgress.enemyTemplates[1]': template 'Crate' is not a character (no CharacterHealth "
              "on it): its copies could never die, so the wave would never be cleared"}},
        {"a slow motion whose gauge never drains",
         [](Json& s) {
             // Added after Switch, which other cases reach as the first child of Canvas.
             s["objects"][1]["children"].push_back(Json::parse(
                 R"({"name": "SloMo", "components": [{"kind": "SlowMotionAbility", "speed": 0}]})"));
         },
         {"Levels.json: object 'Canvas/SloMo': field 'SlowMotionAbility.speed': the gauge drains at speed "
          "per "
          "second and the slow motion ends when it is empty; 0 never empties it"}},
        {"half a minute",
         [](Json& s) { Manager(s)["minutes"] = 1.5; },
         {level + "'LevelManager.minutes': a time limit counts whole minutes, 0 or more, not 1.5"}},
        {"minus a minute",
         [](Json& s) { Manager(s)["minutes"] = -1; },
         {level + "'LevelManager.minutes': a time limit counts whole minutes, 0 or more, not -1"}},
        {"no time limit to count",
         [](Json& s) {
             // The same 1.5 minutes are an error in the case above; with useTime off the limit is
             // not used and its value is not checked.
             Manager(s)["useTime"] = false;
             Manager(s)["minutes"] = 1.5;
         },
         {}},
        {"no player start",
         [](Json& s) { Manager(s)["playerInsPos"] = nullptr; },
         {level + "'LevelManager.playerInsPos': names no player start point"}},
        {"a start without a route",
         [](Json& s) { Manager(s)["playerInsPos"] = "Levels/Level_1/W1"; },
         {level + "'LevelManager.playerInsPos': 'Levels/Level_1/W1' has no WaypointList: the player's route "
                  "starts there"}},
        {"a route with a gap",
         [](Json& s) { Level(s)["children"][0]["components"][0]["waypoints"].push_back(""); },
         {"Levels.json: object 'Levels/Level_1/Start': field 'WaypointList.waypoints[1]': names no "
          "waypoint"}},
        {"one cover to switch between",
         [](Json& s) { Progress(s)["covers"].erase(1); },
         {level + "'LevelProgress.covers': 'Canvas/Switch' switches between the first two cover points "
                  "(SwitchPosition), so the level needs at least two; it has 1"}},
        {"a second cover naming nothing",
         [](Json& s) { Progress(s)["covers"][1] = nullptr; },
         {level + "'LevelProgress.covers[1]': names no cover point, and 'Canvas/Switch' switches to and from "
                  "it (SwitchPosition)"}},
        {"one cover and no switch",
         [](Json& s) {
             // Only one cover is left, which is enough here: the need for two comes from a control
             // that calls SwitchPosition, and the next line removes that call.
             Progress(s)["covers"].erase(1);
             s["objects"][1]["children"][0]["components"][0]["onClick"] = Json::array();
         },
         {}},
        {"a trigger that switches",
         [](Json& s) {
             Progress(s)["covers"] = Json::array();
             // Replaces the button by a trigger volume that makes the same call. The rule has to
             // follow the call to SwitchPosition, whichever component makes it, and here it finds
             // no covers.
             s["objects"][1]["children"][0]["components"] = Json::parse(R"([
               {"kind": "BoxCollider", "isTrigger": true},
               {"kind": "TriggerEvent", "onEnter": [
                 {"target": "Levels/Level_1", "component": "LevelProgress", "handler": "SwitchPosition"}]}])");
         },
         {level + "'LevelProgress.covers': 'Canvas/Switch' switches between the first two cover points "
                  "(SwitchPosition), so the level needs at least two; it has 0"}},
        {"a level authored active",
         [](Json& s) { Level(s)["active"] = true; },
         {"Levels.json: object 'Loader': field 'LevelLoader.levels[0]': 'Levels/Level_1' is authored active: "
          "every level waits inactive until the loader picks it"}},
        {"an object that is no level",
         [](Json& s) {
             // The empty first entry is passed over but still counts, so the message names entry
             // 1. Level_2 is inactive, so the rule about levels authored active stays out of this
             // case.
             Loader(s)["levelsOfStoryTwo"] = Json::array({"", "Levels/Level_2"});
         },
         {"Levels.json: object 'Loader': field 'LevelLoader.levelsOfStoryTwo[1]': 'Levels/Level_2' is no "
          "level "
          "object: a level carries a LevelManager and a LevelProgress"}},
        {"story two replaying story one's level",
         [](Json& s) { Loader(s)["levelsOfStoryTwo"] = Json::array({"Levels/Level_1"}); },
         {"Levels.json: object 'Loader': field 'LevelLoader.levelsOfStoryTwo[0]': 'Levels/Level_1' is held "
          "twice: already as LevelLoader.levels[0]"}},
        {"a level held twice in one list",
         [](Json& s) { Loader(s)["levels"][1] = "Levels/Level_1"; },
         {"Levels.json: object 'Loader': field 'LevelLoader.levels[1]': 'Levels/Level_1' is held twice: "
          "already as LevelLoader.levels[0]"}},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, so that no change carries over into the next one.
        Json scene = GoodScene();
        c.change(scene);
        // The order of the lines has to match as well. A mismatch prints the case's description,
        // and the remaining cases still run.
        EXPECT_THAT(Check(scene), ElementsAreArray(c.errors)) << c.what;
    }
}

// The level selection starts levels 1 to 7 in the first level scene, 8 to 13 in the second and
// 14 to 20 in the third, for either story: a level listed anywhere else is never played.
TEST_F(LevelSceneRulesTest, ALevelSceneHoldsOnlyTheLevelsTheLevelSelectionStartsThere) {
    struct Case {
        const char* scene;
        // Counts from 0, so the level number is one higher: entry 6 is level 7, the last of the
        // first scene, and entry 7 is level 8, the first of the second.
        int entry;
        const char* list;
        std::vector<std::string> errors;
    };
    // The entries lie at the edges of the ranges. Entry 7 is accepted in the second scene and
    // refused in the first; entry 19, level 20, is the last one that any scene may hold, and entry
    // 20 is refused even in the third.
    const Case cases[] = {
        {"StoryOne_Levels", 0, "levels", {}},
        {"StoryOne_Levels", 6, "levelsOfStoryTwo", {}},
        {"StoryTwo_Levels", 7, "levelsOfStoryTwo", {}},
        {"StoryThree_Levels", 19, "levels", {}},
        {"StoryOne_Levels",
         7,
         "levelsOfStoryTwo",
         {"StoryOne_Levels.json: object 'Loader': field 'LevelLoader.levelsOfStoryTwo[7]': the level "
          "selection "
          "starts level 8 in 'StoryTwo_Levels', not here"}},
        {"StoryTwo_Levels",
         0,
         "levels",
         {"StoryTwo_Levels.json: object 'Loader': field 'LevelLoader.levels[0]': the level selection starts "
          "level 1 in 'StoryOne_Levels', not here"}},
        {"StoryThree_Levels",
         20,
         "levelsOfStoryTwo",
         {"StoryThree_Levels.json: object 'Loader': field 'LevelLoader.levelsOfStoryTwo[20]': level 21 is "
          "past "
          "the levels the level selection starts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}[{}]", c.scene, c.list, c.entry));
        Json scene = GoodScene();
        Json list = Json::array();
        // Fills the places before the level with empty names. For entry 7 that is seven of them,
        // at 0 to 6, and the level lands at index 7. Empty entries draw no complaint, so only the
        // level's own place is judged.
        for (int i = 0; i < c.entry; ++i) list.push_back("");
        list.push_back("Levels/Level_1");
        // Replaces the whole component, including the good scene's own levels list. If that list
        // stayed, a case on the other list would also be told that the level is held twice.
        Loader(scene) = {{"kind", "LevelLoader"}, {c.list, list}};
        EXPECT_THAT(Check(scene, c.scene), ElementsAreArray(c.errors));
    }
}

}  // namespace
}  // namespace overmatch
