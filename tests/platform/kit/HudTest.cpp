/*
 * Checks that the on-screen parts follow the state of the game: camera, crosshair, health bar,
 * ammo text and name label. Most sit on the same object as the Camera, Image or Text they drive,
 * and their tests change the state, run one Step and read the result. The name label is the
 * exception: its Text is on a child, and it is filled at the spawn and by its setter without a
 * step. Rules supply the crosshair's visibility and the player's name.
 */
#include "KitWorld.h"

#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/Crosshair.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/HealthBar.h"
#include "platform/kit/NameLabel.h"
#include "platform/kit/PlayerInput.h"

namespace overmatch {
namespace {

class HudTest : public test::KitWorld {};

TEST_F(HudTest, FollowCameraStandsAtItsOffsetBehindTheTargetAndLooksAtIt) {
    GameObject& player = Character("Player", {}, 1);
    GameObject& cam = world.CreateObject("MainCamera");
    cam.AddComponent<Camera>();
    auto& follow = cam.AddComponent<FollowCamera>();
    follow.offset = {0, 2, -4};
    int followed = 0;
    // The comparison adds 1 only when the rule is handed this very camera, so the sum counts its
    // calls: one Step, one call.
    rules.afterFollow.Add([&](FollowCamera& f) { followed += &f == &follow; });

    follow.target = Ref<CharacterMotor>(MotorOf(player));
    player.transform().SetPosition({5, 0, 5});
    player.transform().SetEulerAngles({0, 90, 0});  // facing +x: behind is -x
    world.Step();

    // Turned with the player by 90 degrees, the offset (0, 2, -4) becomes (-4, 2, 0), and (5, 0,
    // 5) plus that is (1, 2, 5).
    EXPECT_NEAR(Vec3::Distance(cam.transform().position(), {1, 2, 5}), 0, 1e-4f);
    Vec3 toAim = (MotorOf(player).aimPoint() - cam.transform().position()).Normalized();
    EXPECT_NEAR(Vec3::Distance(cam.transform().forward(), toAim), 0, 1e-4f);
    EXPECT_EQ(follow.camera(), cam.GetComponent<Camera>());
    EXPECT_EQ(followed, 1);

    player.transform().SetPosition({5, 0, 9});
    // A single step must cover the whole 4 m move, so the camera follows without lagging behind.
    world.Step();
    EXPECT_NEAR(Vec3::Distance(cam.transform().position(), {1, 2, 9}), 0, 1e-4f);
}

TEST_F(HudTest, CrosshairIsDrawnOnlyWhileTheRuleSaysSo) {
    auto& mark = world.CreateObject("Crosshair").AddComponent<Image>();
    auto& crosshair = mark.gameObject().AddComponent<Crosshair>();
    world.Step();
    EXPECT_TRUE(crosshair.isVisible()) << "without a rule it is always drawn";
    EXPECT_TRUE(mark.enabled());

    bool running = false;
    // Captures running by reference, so the loop can change the answer without adding a second
    // rule.
    rules.crosshairVisible.Add([&] { return running; });
    // Ends on false again so that switching off is covered as well as switching on.
    for (bool value : {false, true, false}) {
        running = value;
        world.Step();
        EXPECT_EQ(crosshair.isVisible(), value);
        EXPECT_EQ(mark.enabled(), value);
    }
}

TEST_F(HudTest, HealthBarFillShowsTheTargetsShareOfItsMaximum) {
    GameObject& player = Character("Player", {}, 1, 400);
    auto& fill = world.CreateObject("HealthBar").AddComponent<Image>();
    auto& bar = fill.gameObject().AddComponent<HealthBar>();
    bar.target = Ref<GameObject>(player);
    // Leaves 300 of 400, a share of 0.75.
    HealthOf(player).Hit(100);
    world.Step();
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.75f);
    HealthOf(player).Kill();
    world.Step();
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0);
}

TEST_F(HudTest, AmmoDisplayShowsTheClipOfTheMotorsGun) {
    GameObject& player = Character("Player", {}, 1);
    GunOf(player).Configure(Weapon(10, 0, 30));
    auto& text = world.CreateObject("Ammo").AddComponent<Text>();
    auto& ammo = text.gameObject().AddComponent<AmmoDisplay>();
    // Run before the motor is set: the display has to cope with an empty reference and leave the
    // text blank.
    world.Step();
    EXPECT_EQ(text.text, "") << "no motor yet";
    ammo.motor = Ref<CharacterMotor>(MotorOf(player));
    // One shot from a clip of 30 leaves 29, shown as rounds left over clip size.
    GunOf(player).Fire(Vec3::Forward());
    world.Step();
    EXPECT_EQ(text.text, "29/30");
}

TEST_F(HudTest, NameLabelShowsThePlayersNameFromTheRuleAndOthersTheirOwn) {
    rules.playerName.Add([] { return std::string("Falcon"); });
    GameObject& player = world.CreateDetached("Player");
    player.AddComponent<PlayerInput>();
    player.AddComponent<NameLabel>().displayName = "Agent";
    // Made as a child of the template, so each instance brings its own Text for the label to find
    // below itself.
    world.CreateDetached("Label", &player).AddComponent<Text>();
    GameObject& ally = world.CreateDetached("Ally");
    ally.AddComponent<NameLabel>().displayName = "Ranger";
    world.CreateDetached("Label", &ally).AddComponent<Text>();

    GameObject& p = world.Instantiate(player);
    GameObject& a = world.Instantiate(ally);
    // The rule's name replaces Agent for the character with PlayerInput, while the ally keeps its
    // own displayName although the same rule is set.
    EXPECT_EQ(p.GetComponentInChildren<Text>()->text, "Falcon");
    EXPECT_EQ(a.GetComponentInChildren<Text>()->text, "Ranger");
    // No step follows, so the setter itself must update the text.
    a.GetComponent<NameLabel>()->SetDisplayName("Viper");
    EXPECT_EQ(a.GetComponentInChildren<Text>()->text, "Viper");
}

}  // namespace
}  // namespace overmatch
