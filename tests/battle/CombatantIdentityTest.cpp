// The combatants' identity components through a match's frames: the team marker's look and
// when it shows, the spawn outline, the random hair and face, and the outline switch.

#include "MatchScene.h"

#include "battle/OutlineDisabler.h"
#include "battle/PvPCharacterIdentity.h"
#include "battle/PvPEnemyType.h"
#include "battle/PvPPlayerIdentity.h"
#include "battle/RandomBody.h"
#include "platform/effects/Outline.h"
#include "platform/engine/widgets/Image.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

class CombatantIdentityTest : public test::MatchSceneTest {
protected:
    // For AI combatants only: the player templates carry PvPPlayerIdentity instead, and the lookup
    // would then give null.
    static Image& Dot(GameObject& combatant) {
        return *combatant.GetComponent<PvPCharacterIdentity>()->dot.Get();
    }
    // Works for players and AI alike, as both kinds of template are built with an Outline.
    static bool Outlined(GameObject& combatant) { return combatant.GetComponent<Outline>()->isShown(); }
};

TEST_F(CombatantIdentityTest, TheMarkerShowsATenthOfASecondAfterThePlacementInItsTeamsLook) {
    StartMatch();
    GameObject& teammate = *Teammates().front();
    GameObject& opponent = *Opponents().front();
    // A combatant placed by hand, with no team flag.
    GameObject& stranger = world.Instantiate(*world.FindTemplate("AIAnti"));
    // Checked before any more time passes. The template's dot is active, so an inactive one here
    // means that the identity hid it on placement.
    for (GameObject* c : {&teammate, &opponent, &stranger}) EXPECT_FALSE(Dot(*c).gameObject().activeSelf());
    world.Advance(0.12);
    EXPECT_TRUE(Dot(teammate).gameObject().activeSelf());
    EXPECT_EQ(Dot(teammate).sprite, "blue");
    EXPECT_EQ(Dot(opponent).sprite, "red");
    EXPECT_TRUE(Dot(stranger).gameObject().activeSelf());
    // Grey is the sprite the template gives the dot. Without a team flag it is neither blue nor
    // red, but the marker still appears.
    EXPECT_EQ(Dot(stranger).sprite, "grey");
}

TEST_F(CombatantIdentityTest, ANewlyPlacedCombatantIsOutlinedForItsFirstThreeSeconds) {
    StartMatch();
    GameObject& player = *match().currentPlayer();
    GameObject& opponent = *Opponents().front();
    // 2.9 and then 0.2 more make 3.1 seconds, which brackets the three-second limit from both
    // sides.
    world.Advance(2.9);
    EXPECT_TRUE(Outlined(player));
    EXPECT_TRUE(Outlined(opponent));
    world.Advance(0.2);
    EXPECT_FALSE(Outlined(player));
    EXPECT_FALSE(Outlined(opponent));

    // An animation event or a control may bring it back and take it away again.
    OutlineDisabler& disabler = opponent.AddComponent<OutlineDisabler>();
    // The disabler sits on the opponent's own object and acts on the Outline there, after the
    // identity's routine has already hidden it.
    disabler.EnableOutline();
    EXPECT_TRUE(Outlined(opponent));
    disabler.DisableOutline();
    EXPECT_FALSE(Outlined(opponent));
    GameObject& bare = world.CreateObject("Bare");
    // With no Outline on the object the call must leave a message in the log and carry on.
    bare.AddComponent<OutlineDisabler>().EnableOutline();
    EXPECT_TRUE(world.log().Contains("no Outline on its object"));

    // Without outlines to hide the routine ends without effect.
    GameObject& lone = world.CreateObject("Lone");
    lone.AddComponent<PvPPlayerIdentity>();
    // Runs past the three seconds with an empty outlines list. Nothing is asserted; the frames
    // just have to pass without an error.
    world.Advance(3.1);
}

TEST_F(CombatantIdentityTest, RandomBodyShowsOneHairAndOneFaceAndLeavesAnEmptyListAlone) {
    GameObject& body = world.CreateDetached("Body");
    RandomBody& random = body.AddComponent<RandomBody>();
    for (int i = 0; i < 3; ++i)
        random.hairs.emplace_back(&world.CreateDetached("Hair" + std::to_string(i), &body));
    for (int i = 0; i < 2; ++i)
        random.faces.emplace_back(&world.CreateDetached("Face" + std::to_string(i), &body));
    // Attached once both lists are filled, so the first activation already finds its variants.
    world.AttachToScene(body);
    const auto shown = [](const std::vector<Ref<GameObject>>& variants) {
        int count = 0;
        for (const Ref<GameObject>& v : variants) count += v->activeSelf();
        return count;
    };
    // Each switch off and on makes RandomBody choose again. A count of one each time shows that
    // the former choice was hidden; the test does not ask that the choice differ.
    for (int activation = 0; activation < 5; ++activation) {
        body.SetActive(false);
        body.SetActive(true);
        EXPECT_EQ(shown(random.hairs), 1);
        EXPECT_EQ(shown(random.faces), 1);
        EXPECT_TRUE(random.hairs[static_cast<std::size_t>(random.hairsIndex())]->activeSelf());
        EXPECT_TRUE(random.faces[static_cast<std::size_t>(random.faceIndex())]->activeSelf());
    }

    GameObject& bald = world.CreateDetached("Bald");
    RandomBody& partial = bald.AddComponent<RandomBody>();
    // A child of the body that is never added to hairs: the list stays empty, so the hair must
    // remain visible and the index reads -1, while a face is still chosen.
    GameObject& keptHair = world.CreateDetached("Hair", &bald);
    partial.faces = {&world.CreateDetached("Face0", &bald), &world.CreateDetached("Face1", &bald)};
    world.AttachToScene(bald);
    EXPECT_TRUE(keptHair.activeSelf());
    EXPECT_EQ(partial.hairsIndex(), -1);
    EXPECT_EQ(shown(partial.faces), 1);
}

}  // namespace
}  // namespace overmatch
