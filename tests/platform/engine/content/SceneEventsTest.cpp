/*
 * Loads small scenes from JSON text into a World, lets game time pass and checks which handlers
 * the scene's events called. A binding in the JSON names a target object, a component and a
 * handler; the Listener component here offers the handlers and records each call. The tests then
 * compare that record, so both a missing call and a repeated one show up.
 */
#include "platform/engine/EngineKinds.h"
#include "platform/engine/content/ContentLoader.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/TriggerEvent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace overmatch {
namespace {

// Takes what scene events hand it.
class Listener : public Component {
public:
    static constexpr std::string_view kKindName = "Listener";
    std::vector<std::string> heard;
    // A null object is recorded as "null", so a binding that passes nothing shows in the
    // comparison instead of crashing.
    void Entered(GameObject* o) { heard.push_back("entered " + (o ? o->name() : std::string("null"))); }
    void Finished() { heard.push_back("finished"); }
    // The strings are the handler names that the JSON bindings use.
    static void Reflect(Reflector<Listener>& r) {
        r.Handler("Entered", &Listener::Entered).Handler("Finished", &Listener::Finished);
    }
};

class SceneEvents : public ::testing::Test {
protected:
    World world;
    KindRegistry kinds;
    std::vector<ContentError> errors;

    void SetUp() override {
        RegisterEngineKinds(kinds);
        kinds.Add<Listener>();
    }
    // Parses the text, attaches each loaded root to the world's scene and returns the first one.
    // The text must therefore hold at least one object, and the tests put the Listener on that
    // first root.
    GameObject& Load(const char* text) {
        ContentLoader loader(world, kinds);
        auto roots = loader.LoadScene(Json::parse(text), "events.json", errors);
        EXPECT_TRUE(roots) << (errors.empty() ? "" : errors.front().ToString());
        for (GameObject* root : *roots) world.AttachToScene(*root);
        return *roots->front();
    }
};

TEST_F(SceneEvents, TriggerEnteredPassesTheObjectThatEnteredToABinding) {
    // Runner starts at z 0 and moves 5 units a second, so one second takes it to the Gate at z 5.
    // Crate lies in the gate from the start but has no tag. With eventValue true the handler
    // receives the object that entered.
    GameObject& root =
        Load(R"({"objects": [{"name": "Level", "components": [{"kind": "Listener"}], "children": [
        {"name": "Gate", "position": [0, 0, 5], "components": [
            {"kind": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
            {"kind": "TriggerEvent", "tagFilter": "Player", "onEnter": [
                {"target": "Level", "component": "Listener", "handler": "Entered", "eventValue": true}]}]},
        {"name": "Runner", "tag": "Player", "components": [
            {"kind": "BoxCollider", "size": [1, 1, 1]}, {"kind": "Rigidbody", "useGravity": false,
             "velocity": [0, 0, 5]}]},
        {"name": "Crate", "position": [0, 0, 5.2], "components": [{"kind": "BoxCollider", "size": [0.5, 0.5, 0.5]}]}]}]})");
    world.Advance(1.0);
    // Exactly one entry: staying inside the gate does not repeat the event.
    EXPECT_EQ(root.GetComponent<Listener>()->heard, std::vector<std::string>{"entered Runner"})
        << "the crate inside the gate is not tagged Player";
}

TEST_F(SceneEvents, AnimationClipEndFiresOnceAfterItsLengthOfGameTime) {
    GameObject& root = Load(R"({"objects": [{"name": "Door", "components": [{"kind": "Listener"},
        {"kind": "Animator", "clips": [{"name": "Open", "trigger": "open", "length": 0.5,
            "onEnd": [{"target": "Door", "component": "Listener", "handler": "Finished"}]}]}]}]})");
    auto* animator = root.GetComponent<Animator>();
    world.Step();
    animator->SetTrigger("open");
    EXPECT_EQ(animator->playingClip(), "Open");
    // 0.4 seconds is short of the clip's 0.5, so nothing has fired yet; the next 0.2 pass its end,
    // and the 2.0 after that must not fire it again.
    world.Advance(0.4);
    EXPECT_TRUE(root.GetComponent<Listener>()->heard.empty());
    world.Advance(0.2);
    world.Advance(2.0);
    EXPECT_EQ(root.GetComponent<Listener>()->heard, std::vector<std::string>{"finished"});
    EXPECT_EQ(animator->playingClip(), "");
    // At time scale 0 the 5 seconds below add no game time, so the replayed clip never ends and
    // the count stays at 1.
    world.SetTimeScale(0.0f);
    animator->Play("Open");
    world.Advance(5.0);
    EXPECT_EQ(root.GetComponent<Listener>()->heard.size(), 1u) << "clips run on game time";
}

}  // namespace
}  // namespace overmatch
