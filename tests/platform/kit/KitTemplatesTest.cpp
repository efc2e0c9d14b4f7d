/*
 * Installs the real content pack into a world and checks that the templates the game spawns carry
 * the parts and settings the kit relies on. The fixture registers the component kinds, opens and
 * installs the pack, and parses the catalogue, from which the tests take the character and camera
 * names and the number of guns. Most checks look at a template right after spawning it. The last
 * one lets the world run, first with an enemy's sight and brain off and then on, so the switches
 * are shown to matter in play.
 */
#include "platform/engine/content/ContentPack.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kit/AIAim.h"
#include "platform/kit/AICover.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AIMovement.h"
#include "platform/kit/AISight.h"
#include "platform/kit/AIWaypoints.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/Gun.h"
#include "platform/kit/NameLabel.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WaypointList.h"
#include "platform/kit/WeaponInventory.h"
#include "session/GameKinds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace overmatch {
namespace {

// The templates of the content pack, as the game spawns them.
class KitTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the install, which is handed these kinds to build the templates' components
        // from.
        RegisterGameKinds(kinds);
        std::vector<ContentError> errors;
        auto pack = ContentPack::Open(kContent, errors);
        // The null check comes first, so a pack that did not open is not installed. A fatal
        // failure in SetUp keeps the test body from running, and the first collected error is
        // printed as the reason.
        ASSERT_TRUE(pack && pack->Install(world, kinds, errors))
            << (errors.empty() ? "" : errors[0].ToString());
        std::ifstream in(std::string(kContent) + "/catalogue.json");
        // Parsing throws on a missing or malformed file, which fails the test before it can work
        // with an empty catalogue.
        catalogue = nlohmann::json::parse(in);
    }
    GameObject& Spawn(const std::string& name) {
        GameObject* t = world.FindTemplate(name);
        EXPECT_NE(t, nullptr) << name;
        // Makes a new object from the template, so a test can move it or switch its parts without
        // touching the template.
        return world.Instantiate(*t);
    }

    // The macro has to expand to a string literal, since it is joined to the path by literal
    // concatenation.
    static constexpr const char* kContent = OVERMATCH_SOURCE_DIR "/content";
    KindRegistry kinds;
    World world;
    nlohmann::json catalogue;
};

// Walks the catalogue's list and not a fixed set of names, so a character added there is checked
// without a change here.
TEST_F(KitTemplatesTest, EveryCampaignCharacterIsAPlayableSoldierOfSideOne) {
    // The shop's price table decides how many weapons a character must carry: a new gun there
    // needs a matching entry in every campaign character's inventory.
    const std::size_t guns = catalogue["gunPrice"].size();
    for (const auto& entry : catalogue["campaignCharacters"]) {
        const std::string name = entry.get<std::string>();
        SCOPED_TRACE(name);
        GameObject& c = Spawn(name);
        // The spawned object keeps the template's name as it is, with no suffix for being a copy.
        EXPECT_EQ(c.name(), name);
        EXPECT_TRUE(c.CompareTag("Player"));
        EXPECT_NE(c.GetComponent<PlayerInput>(), nullptr);
        EXPECT_NE(c.GetComponent<PlayerController>(), nullptr);
        EXPECT_NE(c.GetComponent<CharacterMotor>(), nullptr);
        EXPECT_NE(c.GetComponent<WaypointList>(), nullptr);
        EXPECT_NE(c.GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(c.GetComponent<Collider>(), nullptr);
        // Asserted and not just expected, because the next line dereferences it; the same pattern
        // guards the other pointers below.
        ASSERT_NE(c.GetComponent<ActorSide>(), nullptr);
        EXPECT_EQ(c.GetComponent<ActorSide>()->side, 1);
        ASSERT_NE(c.GetComponent<WeaponInventory>(), nullptr);
        EXPECT_EQ(c.GetComponent<WeaponInventory>()->weapons.size(), guns)
            << "one weapon per gun of the shop";
        // The casts give five unrelated pointer types one common type, which a braced list in a
        // range-for needs. A missing component stays null through the cast and is caught by the
        // assertion.
        for (const Component* ai : {static_cast<const Component*>(c.GetComponent<AIWaypoints>()),
                                    static_cast<const Component*>(c.GetComponent<AIMovement>()),
                                    static_cast<const Component*>(c.GetComponent<AIAim>()),
                                    static_cast<const Component*>(c.GetComponent<AIFighterBrain>()),
                                    static_cast<const Component*>(c.GetComponent<AICover>())}) {
            ASSERT_NE(ai, nullptr);
            // Unlike the enemies' sight and brain, these start switched on.
            EXPECT_TRUE(ai->enabled());
        }
        // The gun sits on a child object, so it is looked up through the children and not on the
        // character itself.
        ASSERT_NE(c.GetComponentInChildren<Gun>(), nullptr);
        EXPECT_GT(c.GetComponentInChildren<Gun>()->ammo(), 0);
        ASSERT_NE(c.GetComponent<NameLabel>(), nullptr);
        EXPECT_FALSE(c.GetComponent<NameLabel>()->displayName.empty());
    }
}

// Enemies must be complete but dormant: the components exist, yet two of them are off until
// something in the game enables them.
TEST_F(KitTemplatesTest, EnemiesWaitWithSightAndFighterBrainOff) {
    for (const char* name : {"Enemy_Rifleman", "Enemy_Sniper", "Enemy_Heavy"}) {
        SCOPED_TRACE(name);
        GameObject& e = Spawn(name);
        EXPECT_EQ(e.GetComponent<PlayerInput>(), nullptr);
        ASSERT_NE(e.GetComponent<ActorSide>(), nullptr);
        EXPECT_EQ(e.GetComponent<ActorSide>()->side, 2);
        ASSERT_NE(e.GetComponent<AISight>(), nullptr);
        ASSERT_NE(e.GetComponent<AIFighterBrain>(), nullptr);
        EXPECT_FALSE(e.GetComponent<AISight>()->enabled());
        EXPECT_FALSE(e.GetComponent<AIFighterBrain>()->enabled());
        EXPECT_NE(e.GetComponent<CharacterHealth>(), nullptr);
        EXPECT_NE(e.GetComponentInChildren<Gun>(), nullptr);
    }
}

TEST_F(KitTemplatesTest, TheCampaignCameraIsTheMainCameraThatFollows) {
    GameObject& cam = Spawn(catalogue["campaignMainCamera"].get<std::string>());
    EXPECT_TRUE(cam.CompareTag(Camera::kMainCameraTag));
    EXPECT_NE(cam.GetComponent<FollowCamera>(), nullptr);
    // The lookup must return this very component, so the pack may not install another camera that
    // would be found in its place.
    EXPECT_EQ(Camera::main(world), cam.GetComponent<Camera>());
}

TEST_F(KitTemplatesTest, AnEnemyOnceAwakeShootsTheSpawnedPlayer) {
    GameObject& player = Spawn("Player_Soldier_0");
    GameObject& enemy = Spawn("Enemy_Rifleman");
    enemy.transform().SetPosition({0, 0, 15});
    // Set to 1 so that the hit expected within two seconds does not hang on a lower accuracy in
    // the template.
    enemy.GetComponent<AIFighterBrain>()->accuracy = 1;
    // The control run: the same two seconds with sight and brain still off must cost the player
    // nothing, so the damage measured later comes from switching them on.
    world.Advance(2);
    EXPECT_EQ(player.GetComponent<CharacterHealth>()->health,
              player.GetComponent<CharacterHealth>()->maximumHealth);

    enemy.GetComponent<AISight>()->SetEnabled(true);
    enemy.GetComponent<AIFighterBrain>()->SetEnabled(true);
    world.Advance(2);
    EXPECT_LT(player.GetComponent<CharacterHealth>()->health,
              player.GetComponent<CharacterHealth>()->maximumHealth);
}

}  // namespace
}  // namespace overmatch
