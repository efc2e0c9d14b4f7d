// What `content check` says of a scene's level actors: launchers of bullets without a body,
// a barrel without its collider or with its grenade elsewhere, a vehicle no shot can meet.

#include "actors/ActorKinds.h"
#include "actors/ActorSceneRules.h"
#include "platform/effects/EffectKinds.h"
#include "platform/engine/EngineKinds.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/kit/KitKinds.h"
#include "platform/services/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using Json = nlohmann::json;
using ::testing::ElementsAreArray;

// Each test passes only a scene's object list as JSON; Check wraps it in a small content pack
// inside a temporary directory, opens that pack, runs the actor rules over it and hands back the
// reports as text. The registry has to be filled by SetUp first, since the check is given those
// kinds. The same two bullet templates are written for every check, so a launcher passes or fails
// by which of them it names.
class ActorSceneRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineKinds(kinds);
        RegisterKitKinds(kinds);
        RegisterEffectKinds(kinds);
        RegisterActorKinds(kinds);
    }

    // `objects` is pasted unparsed into the scene file, so it must be a complete JSON array.
    // Errors and warnings come back in one list, in the order they were reported.
    std::vector<std::string> Check(const std::string& objects) {
        Write("build.json", R"({"scenes": ["Level", "Empty"]})");
        Write("scenes/Level.json", R"({"objects": )" + objects + "}");
        Write("scenes/Empty.json", R"({"objects": []})");
        // Ball has a collider but no Rigidbody, Shell has both: that one component is what
        // separates a rejected bullet from an accepted one.
        Write("templates/Ball.json", R"({"name": "Ball", "components": [{"kind": "SphereCollider"}]})");
        Write("templates/Shell.json",
              R"({"name": "Shell", "components": [{"kind": "SphereCollider"}, {"kind": "Rigidbody"}]})");
        std::vector<ContentError> errors;
        // Open and Check are given the same list, so what goes wrong while opening still reaches
        // the test when no pack comes back and Check is skipped.
        auto pack = ContentPack::Open(dir / "", errors);
        if (pack) pack->Check(kinds, errors, ActorSceneRules());
        std::vector<std::string> lines;
        for (const auto& e : errors) lines.push_back(e.ToString());
        return lines;
    }

    void Write(const std::string& name, const std::string& text) {
        // The folder has to exist first, because an ofstream creates no directories:
        // "scenes/Level.json" needs "scenes". The unnamed stream closes at the end of its
        // statement, so the text is on disk before the pack is opened.
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }

    test::TempDirectory dir;
    KindRegistry kinds;
};

// The truck's only collider is on its child "Body", which is enough for a vehicle, while the
// barrel keeps collider, grenade and trigger on one object.
TEST_F(ActorSceneRulesTest, GoodActorsPass) {
    EXPECT_THAT(Check(R"([
      {"name": "Drone", "components": [{"kind": "Drone", "bullet": "Shell"}, {"kind": "Monster", "bullet": "Shell"}]},
      {"name": "Barrel", "components": [{"kind": "BoxCollider"}, {"kind": "Grenade"},
                                        {"kind": "GrenadeTrigger", "grenade": "Barrel"}]},
      {"name": "Truck", "components": [{"kind": "Grenade"}, {"kind": "ExplosiveObjects", "grenade": "Truck"}],
       "children": [{"name": "Body", "components": [{"kind": "BoxCollider"}]}]}])"),
                ::testing::IsEmpty());
}

// The matcher compares order as well as text, so the reports must follow the scene's objects from
// first to last. Monster appears twice to cover both of its faults: no bullet named on 'Drone',
// and a bullet without a body on 'Spawner'. The truck gets an error for its missing collider but
// only a warning for its missing grenade.
TEST_F(ActorSceneRulesTest, EachFaultIsReportedWithItsObjectAndField) {
    EXPECT_THAT(
        Check(R"([
      {"name": "Drone", "components": [{"kind": "Drone", "bullet": "Ball"}, {"kind": "shoot"}, {"kind": "Monster"}]},
      {"name": "Barrel", "components": [{"kind": "GrenadeTrigger", "grenade": "Barrel/Cap"}],
       "children": [{"name": "Cap", "components": [{"kind": "Grenade"}]}]},
      {"name": "Truck", "components": [{"kind": "ExplosiveObjects"}]},
      {"name": "Spawner", "components": [{"kind": "Monster", "bullet": "Ball"}]}])"),
        ElementsAreArray({
            "Level.json: object 'Drone': field 'Drone.bullet': the bullet template 'Ball' has no Rigidbody: "
            "its "
            "copies would not fly",
            "Level.json: object 'Drone': field 'shoot.bullet': names no bullet template to launch",
            "Level.json: object 'Drone': field 'Monster.bullet': names no bullet template to spawn",
            "Level.json: object 'Barrel': field 'GrenadeTrigger': a barrel or charge needs a collider on its "
            "own "
            "object: a shot meets it only there",
            "Level.json: object 'Barrel': field 'GrenadeTrigger.grenade': the grenade is on 'Barrel/Cap': it "
            "belongs on the collider's own object",
            "Level.json: object 'Truck': field 'ExplosiveObjects': a vehicle needs a collider in its tree: "
            "no shot "
            "could meet it",
            "warning: Level.json: object 'Truck': field 'ExplosiveObjects.grenade': names no grenade: the "
            "vehicle "
            "goes up without a blast",
            "Level.json: object 'Spawner': field 'Monster.bullet': the bullet template 'Ball' has no "
            "Rigidbody: its copies would not fly",
        }));
}

}  // namespace
}  // namespace overmatch
