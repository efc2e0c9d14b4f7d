/*
 * Drives one player character through its input and controller and reads the outcome off its motor
 * and gun. SetUp adds the input, a two-weapon inventory and the controller to a fixture character
 * of side 1. Looking, setting the stick and equipping show their result at once, while walking and
 * the fire button take effect only when the world runs frames.
 */
#include "KitWorld.h"

#include "platform/kit/PlayerController.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WeaponInventory.h"

#include <cmath>

namespace overmatch {
namespace {

class PlayerTest : public test::KitWorld {
protected:
    void SetUp() override {
        player = &Character("Player", {}, 1);
        input = &player->AddComponent<PlayerInput>();
        player->AddComponent<WeaponInventory>().weapons = {Named("Pistol", 12), Named("Rifle", 16)};
        controller = &player->AddComponent<PlayerController>();
    }
    // Reuses the fixture's weapon with a 0.2 s interval and a clip of 20, so two weapons differ
    // only in name and damage.
    static WeaponDescription Named(const char* name, float damage) {
        WeaponDescription w = Weapon(damage, 0.2f, 20);
        w.name = name;
        return w;
    }
    GameObject* player = nullptr;
    PlayerInput* input = nullptr;
    PlayerController* controller = nullptr;
};

TEST_F(PlayerTest, SensitivityTurnsHorizontallyAtItsValueAndVerticallyAtHalf) {
    input->SetSensitivity(3);
    EXPECT_EQ(input->horizontalTurnSpeed, 3);
    EXPECT_EQ(input->verticalTurnSpeed, 1.5f);
    input->Look(10, 10);
    // A look of 10 at sensitivity 3 turns 30 degrees, so the forward x is sin 30 = 0.5. Vertically
    // 10 at half the value, 1.5, gives a pitch of 15.
    EXPECT_NEAR(MotorOf(*player).forward().x, std::sin(30 * Quat::kDegToRad), 1e-4f);
    EXPECT_EQ(input->aimPitch(), 15);
}

TEST_F(PlayerTest, TheStickWalksTheCharacterInItsOwnFrameWithoutTurningIt) {
    MotorOf(*player).speed = 2;
    input->Look(90, 0);  // facing +x: forward is +x, right is -z
    const Vec3 facing = MotorOf(*player).forward();
    // The stick stays where it is put until the next Move, so one call walks for the whole second:
    // 2 m at speed 2.
    input->Move(0, 1);
    Play(1);
    EXPECT_NEAR(MotorOf(*player).position().x, 2, 0.05f);
    input->Move(1, 0);
    Play(1);
    EXPECT_NEAR(MotorOf(*player).position().z, -2, 0.05f);
    EXPECT_NEAR(Vec3::Distance(MotorOf(*player).forward(), facing), 0, 1e-5f) << "never turned by the stick";

    input->Move(3, 4);  // pushed past the rim: a full push, its way kept
    // The push (3, 4) has length 5, and dividing by it gives (0.6, 0.8).
    EXPECT_NEAR(input->stick().x, 0.6f, 1e-5f);
    EXPECT_NEAR(input->stick().z, 0.8f, 1e-5f);
    // One bad axis clears both, including the push held before it; a NaN let through would spread
    // into the position.
    input->Move(std::nanf(""), 1);
    EXPECT_EQ(input->stick(), Vec3::Zero());
    const Vec3 stood = MotorOf(*player).position();
    Play(1);
    EXPECT_EQ(MotorOf(*player).position(), stood);
}

TEST_F(PlayerTest, EquippingDrawsTheInventorysWeaponAndUnequipPutsItAway) {
    controller->Unequip();
    EXPECT_FALSE(controller->isArmed());
    // The fixture loaded the gun, so the refusal comes from being unarmed and not from an empty
    // clip.
    EXPECT_FALSE(GunOf(*player).Fire(Vec3::Forward()));

    controller->EquipWeapon(1);
    EXPECT_TRUE(controller->isArmed());
    ASSERT_TRUE(controller->weaponToEquip().has_value());
    EXPECT_EQ(controller->weaponToEquip()->name, "Rifle");
    EXPECT_EQ(GunOf(*player).weaponName, "Rifle");
    EXPECT_EQ(GunOf(*player).damage, 16);
    EXPECT_EQ(GunOf(*player).ammo(), 20);
}

TEST_F(PlayerTest, AnIndexOutsideTheInventoryIsLoggedAndChangesNothing) {
    controller->EquipWeapon(0);
    // Two weapons make 0 and 1 valid: one index below, the first past the end, and one far past
    // it.
    for (int index : {-1, 2, 99}) {
        // Cleared each time so the message found belongs to this index.
        world.log().Clear();
        controller->EquipWeapon(index);
        EXPECT_TRUE(world.log().Contains("no weapon " + std::to_string(index))) << index;
        EXPECT_EQ(GunOf(*player).weaponName, "Pistol") << index;
    }
}

TEST_F(PlayerTest, TheFireButtonAndTheAimedShotFireTheGun) {
    GameObject& enemy = Character("Enemy", {0, 0, 10}, 2);
    GameObject& aside = Character("Aside", {-10, 0, 0}, 2);
    world.input().Press(std::string(PlayerInput::kFireButton));
    world.Step();
    // 100 - 10: the gun still has the fixture's weapon, as nothing was equipped here.
    EXPECT_EQ(HealthOf(enemy).health, 90) << "straight ahead";

    EXPECT_TRUE(input->ShootAt(aside));
    EXPECT_EQ(HealthOf(aside).health, 90);
    // The gun is a child object, so the check has to recognise the player from one of its parts.
    EXPECT_TRUE(PlayerInput::IsPlayer(GunOf(*player).gameObject()));
    EXPECT_FALSE(PlayerInput::IsPlayer(enemy));
}

}  // namespace
}  // namespace overmatch
