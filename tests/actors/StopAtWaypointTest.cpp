// The cover point's hand-over in both directions: the player's character, walked there by its
// AI, stops and fights with its chosen gun; TakeNextCover puts the gun away and lets the AI
// walk it on; the level's SwitchPosition sends it between the first two covers.

#include "actors/StopAtWaypoint.h"

#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kit/AIAim.h"
#include "platform/kit/AICover.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AIMovement.h"
#include "platform/kit/AISight.h"
#include "platform/kit/AIWaypoints.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WaypointList.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Covers at z = 5 and z = 12 on the player's route; the level's one enemy waits unseeing.
class StopAtWaypointTest : public ::testing::Test {
protected:
    World world;
    LevelProgress* progress = nullptr;
    GameObject* enemy = nullptr;
    std::vector<StopAtWaypoint*> covers;
    GameObject* player = nullptr;

    void SetUp() override {
        // The store is installed before the first use of Prefs and lives in memory, so each test
        // starts with no saved choices.
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        // Gun numbers count from 0 in the order of the inventory, so 1 is the "Rifle" that
        // AddPlayer puts second.
        Prefs(world).SetCurrentlySelectedGun(1);

        GameObject& level = world.CreateDetached("Level");
        progress = &level.AddComponent<LevelProgress>();
        for (float z : {5.0f, 12.0f}) {
            // Named and stored in the same order, so an index means the same cover in `covers`, in
            // `progress->covers` and in `coverIndex`.
            GameObject& c = world.CreateDetached("Cover" + std::to_string(covers.size()), &level);
            c.transform().SetPosition({0, 0, z});
            auto& volume = c.AddComponent<BoxCollider>();
            // A trigger reports the character that enters it and does not block its way. With a
            // size of 2 the volumes span z from 4 to 6 and from 11 to 13.
            volume.isTrigger = true;
            volume.size = {2, 2, 2};
            covers.push_back(&c.AddComponent<StopAtWaypoint>());
            progress->covers.emplace_back(covers.back());
        }
        enemy = &world.CreateDetached("Enemy", &level);
        enemy->AddComponent<CharacterMotor>();
        // Sight and brain start switched off, so a test can tell that the player's arrival at the
        // cover switched them on.
        enemy->AddComponent<AISight>().SetEnabled(false);
        enemy->AddComponent<AIFighterBrain>().SetEnabled(false);
        progress->enemy.push_back(EnemyWave{{Ref<GameObject>(*enemy)}});
        world.AttachToScene(level);
        world.Step();
    }

    // The player's character with its route through both covers; its AI walks it.
    GameObject& AddPlayer(Vec3 at = {}) {
        GameObject& route = world.CreateObject("Route");
        auto& list = route.AddComponent<WaypointList>();
        for (float z : {5.0f, 12.0f}) {
            GameObject& w = world.CreateObject("Waypoint", &route);
            // The waypoints share the covers' positions, so following the route leads the
            // character into both volumes.
            w.transform().SetPosition({0, 0, z});
            list.waypoints.emplace_back(w);
        }
        GameObject& p = world.CreateDetached("Player");
        p.transform().SetPosition(at);
        p.AddComponent<BoxCollider>();
        // The scene has no floor, so gravity would pull the character down and away from the
        // covers.
        p.AddComponent<Rigidbody>().useGravity = false;
        p.AddComponent<CharacterMotor>();
        p.AddComponent<PlayerInput>();
        p.AddComponent<PlayerController>();
        auto& inventory = p.AddComponent<WeaponInventory>();
        // The order matters: index 0 is the gun drawn when the chosen one does not exist, and
        // index 1 is the fixture's choice.
        for (const char* name : {"Pistol", "Rifle"}) {
            inventory.weapons.emplace_back();
            inventory.weapons.back().name = name;
        }
        p.AddComponent<AIWaypoints>().route = &list;
        p.AddComponent<AIMovement>();
        p.AddComponent<AIAim>();
        p.AddComponent<AIFighterBrain>();
        p.AddComponent<AICover>();
        world.CreateDetached("Model", &p).AddComponent<Animator>();
        GameObject& gun = world.CreateDetached("Gun", &p);
        gun.AddComponent<Gun>();
        gun.SetActive(false);
        // Attached last, so the character starts with its route, its guns and all its components
        // in place.
        world.AttachToScene(p);
        player = &p;
        return p;
    }

    // Reads the five AI components in a fixed order, so one comparison with five equal values
    // checks them together. This helper and those below that read the character need AddPlayer
    // first, since `player` is null until then.
    std::vector<bool> AIEnabled() const {
        return {player->GetComponent<AIWaypoints>()->enabled(), player->GetComponent<AIMovement>()->enabled(),
                player->GetComponent<AIAim>()->enabled(), player->GetComponent<AIFighterBrain>()->enabled(),
                player->GetComponent<AICover>()->enabled()};
    }
    bool PositionFrozen() const {
        // True only when all three axes are held; a single free axis is enough to make it false.
        const auto& c = player->GetComponent<Rigidbody>()->constraints;
        return c.freezePositionX && c.freezePositionY && c.freezePositionZ;
    }
    bool RotationFrozen() const {
        const auto& c = player->GetComponent<Rigidbody>()->constraints;
        return c.freezeRotationX && c.freezeRotationY && c.freezeRotationZ;
    }
    bool RootMotion() const { return player->GetComponentInChildren<Animator>()->applyRootMotion; }
    bool VolumeOn(int cover) const { return covers[cover]->GetComponent<BoxCollider>()->enabled(); }
    float Z() const { return player->transform().position().z; }
    bool Armed() const { return player->GetComponent<PlayerController>()->isArmed(); }
};

TEST_F(StopAtWaypointTest, ANonPlayerEnteringTheVolumeChangesNothing) {
    GameObject& other = world.CreateDetached("Crate");
    other.AddComponent<BoxCollider>();
    other.AddComponent<Rigidbody>().useGravity = false;
    world.AttachToScene(other);
    // The crate joins the scene at the origin, outside the volume, and is moved into cover 0
    // afterwards, so it enters as a walking character would.
    other.transform().SetPosition({0, 0, 5});
    world.Advance(0.1);
    EXPECT_TRUE(VolumeOn(0));
    EXPECT_FALSE(covers[0]->player);
    EXPECT_FALSE(progress->inCover);
}

TEST_F(StopAtWaypointTest, TheWalkingPlayerStopsAtTheCoverAndFightsWithTheChosenGun) {
    AddPlayer();
    world.Advance(2.0);  // 3.5 m/s: the volume is reached in about a second
    EXPECT_EQ(covers[0]->player.Get(), player);
    EXPECT_FALSE(VolumeOn(0));
    EXPECT_TRUE(progress->inCover);
    EXPECT_EQ(AIEnabled(), std::vector<bool>(5, false));
    EXPECT_TRUE(PositionFrozen());
    EXPECT_TRUE(RotationFrozen());
    // An assertion and not an expectation, because the next line reads through the result.
    ASSERT_TRUE(player->GetComponent<PlayerController>()->weaponToEquip());
    EXPECT_EQ(player->GetComponent<PlayerController>()->weaponToEquip()->name, "Rifle");
    EXPECT_TRUE(Armed());
    EXPECT_TRUE(enemy->GetComponent<AISight>()->enabled());
    EXPECT_TRUE(enemy->GetComponent<AIFighterBrain>()->enabled());

    const float stoppedAt = Z();
    // At 3.5 m/s the 2 s would carry an unstopped character about 7 m, past the cover's centre at
    // z = 5, so a smaller z shows that it was held on the way in.
    EXPECT_LT(stoppedAt, 5.0f);
    world.Advance(2.0);
    EXPECT_FLOAT_EQ(Z(), stoppedAt);
}

TEST_F(StopAtWaypointTest, TakeNextCoverPutsTheGunAwayThenLetsTheAIWalkOn) {
    AddPlayer();
    world.Advance(2.0);
    const float stoppedAt = Z();

    covers[0]->TakeNextCover();
    // 0.45 s and then 0.55 s after the call bracket the moment the gun goes away, at about half a
    // second.
    world.Advance(0.45);
    EXPECT_TRUE(Armed());
    world.Advance(0.1);
    EXPECT_FALSE(Armed());
    EXPECT_EQ(AIEnabled(), std::vector<bool>(5, false));
    world.Advance(0.9);  // 1.45 s after the call
    EXPECT_EQ(AIEnabled(), std::vector<bool>(5, false));
    EXPECT_FALSE(RootMotion());
    // 1.55 s after the call. With the check at 1.45 s this places the AI's return at about 1.5 s,
    // a full second after the gun is gone; in between the character is unarmed but still held.
    world.Advance(0.1);
    EXPECT_EQ(AIEnabled(), std::vector<bool>(5, true));
    EXPECT_TRUE(RootMotion());
    EXPECT_FALSE(PositionFrozen());
    // Only the position is released for the walk; the rotation stays frozen.
    EXPECT_TRUE(RotationFrozen());

    world.Advance(1.0);
    // A second at full speed is 3.5 m, so 1 m leaves room for a slow start, while the next volume
    // at z = 11 is still out of reach.
    EXPECT_GT(Z(), stoppedAt + 1.0f);
}

TEST_F(StopAtWaypointTest, TakeNextCoverBeforeThePlayerArrivedIsLogged) {
    // No character exists here, so the cover has no player to release; the 2 s that follow outlast
    // the whole hand-over.
    covers[0]->TakeNextCover();
    world.Advance(2.0);
    EXPECT_TRUE(world.log().Contains("No Player"));
    EXPECT_TRUE(VolumeOn(0));
}

TEST_F(StopAtWaypointTest, AChosenGunTheInventoryLacksDrawsTheFirst) {
    // Replaces the fixture's choice before the player reaches a cover. The inventory holds two
    // guns, so 9 lies far past its end.
    Prefs(world).SetCurrentlySelectedGun(9);
    AddPlayer();
    world.Advance(2.0);
    ASSERT_TRUE(player->GetComponent<PlayerController>()->weaponToEquip());
    EXPECT_EQ(player->GetComponent<PlayerController>()->weaponToEquip()->name, "Pistol");
    EXPECT_TRUE(world.log().Contains("no gun 9"));
}

TEST_F(StopAtWaypointTest, SwitchPositionSendsThePlayerBetweenTheFirstTwoCoversAndBack) {
    // z = 12 is the middle of cover 1's volume, so that cover takes the player almost at once,
    // without a walk.
    AddPlayer({0, 0, 12});  // it has stood at both covers
    world.Advance(0.1);
    // Cover 0 never saw the player arrive, so its reference is written by hand as an earlier visit
    // would have left it.
    covers[0]->player = player;
    ASSERT_EQ(covers[1]->player.Get(), player);

    progress->SwitchPosition();
    EXPECT_EQ(progress->coverIndex, 1);
    EXPECT_TRUE(progress->inCover);
    EXPECT_FALSE(VolumeOn(0));
    // Just longer than the 1.5 s a cover takes to give the player back to its AI.
    world.Advance(1.6);
    EXPECT_EQ(AIEnabled(), std::vector<bool>(5, true));  // cover 1 let it go

    // Cover 1 switched its volume off when it took the player. It is switched on again so that the
    // second switch can be seen to turn it off; no frame runs in between, so the volume cannot
    // catch the player anew.
    covers[1]->GetComponent<BoxCollider>()->SetEnabled(true);
    progress->SwitchPosition();
    EXPECT_EQ(progress->coverIndex, 0);
    EXPECT_FALSE(VolumeOn(1));
    EXPECT_FALSE(world.log().Contains("No Player"));
}

TEST_F(StopAtWaypointTest, SwitchPositionWithoutASecondCoverIsLoggedAndChangesNothing) {
    // Only the level's list shrinks; the second cover is still in the scene, so it is the list
    // that decides whether a switch is possible.
    progress->covers.resize(1);
    progress->SwitchPosition();
    EXPECT_EQ(progress->coverIndex, 0);
    EXPECT_TRUE(VolumeOn(0));
    EXPECT_FALSE(progress->inCover);
    EXPECT_TRUE(world.log().Contains("cannot switch"));
}

}  // namespace
}  // namespace overmatch
