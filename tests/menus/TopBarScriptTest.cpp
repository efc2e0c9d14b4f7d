// The top bar: name and cash from the profile, and an energy meter that always reads full,
// keeps its children hidden and never takes a tap.

#include "menus/TopBarScript.h"

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Holds a bar with its texts and energy meter. The pointers stay null until Build is called, and
// name stays null for the whole test if the bar is built without one.
class TopBarScriptTest : public ::testing::Test {
protected:
    World world;
    GameObject* root = nullptr;
    TopBarScript* bar = nullptr;
    Text* name = nullptr;
    Text* cash = nullptr;
    GameObject* meter = nullptr;
    Button* meterButton = nullptr;
    Image* fill = nullptr;
    std::vector<GameObject*> meterChildren;

    // Only the profile is prepared here, so that a test can set name, cash and energy before Build
    // brings the bar to life.
    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
    }

    // A bar built as the menu screens author it; the meter's children start shown.
    void Build(bool withName) {
        // Everything is created detached and wired up before AttachToScene, so the bar has its
        // fields when it first runs.
        GameObject& r = world.CreateDetached("TopBar");
        root = &r;
        bar = &r.AddComponent<TopBarScript>();
        if (withName) name = &world.CreateDetached("Name", &r).AddComponent<Text>();
        cash = &world.CreateDetached("Cash", &r).AddComponent<Text>();
        meter = &world.CreateDetached("Energy", &r);
        meterButton = &meter->AddComponent<Button>();
        fill = &world.CreateDetached("Fill", meter).AddComponent<Image>();
        // Starts empty, so a full meter afterwards is the bar's own doing.
        fill->SetFillAmount(0.0f);
        meterChildren = {&fill->gameObject(), &world.CreateDetached("Timer", meter)};
        bar->nameText = name;
        bar->cashText = cash;
        bar->energyBar = meter;
        bar->energyBarImg = fill;
        world.AttachToScene(r);
        world.Step();
    }
};

// The energy of 3 is not shown but replaced: the bar stores 10 and fills the meter completely. The
// value is read back through a new Prefs(world), so the check is on what was stored.
TEST_F(TopBarScriptTest, ActivationShowsNameCashAndAFullMeterAndStoresFullEnergy) {
    PlayerPrefsManager prefs = Prefs(world);
    prefs.SetPlayerName("Rook");
    prefs.SetCash(1234);
    prefs.SetEnergy(3);
    Build(true);

    EXPECT_EQ(name->text, "Rook");
    EXPECT_EQ(cash->text, "1234");
    EXPECT_EQ(Prefs(world).GetEnergy(), 10);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_FALSE(meterButton->interactable);
    // The bar collects the meter's children itself; Fill and Timer make two.
    ASSERT_EQ(bar->childs.size(), 2u);
    for (GameObject* child : meterChildren) EXPECT_FALSE(child->activeSelf()) << child->name();
}

// Undoes each thing the bar did when it was built (energy, button, hidden children) and then calls
// Initialization directly, which must restore them as well as pick up the new name and cash.
TEST_F(TopBarScriptTest, ARefreshPicksUpChangesAndPutsTheMeterBackEveryTime) {
    Build(true);
    PlayerPrefsManager prefs = Prefs(world);
    prefs.SetCash(50);
    prefs.SetPlayerName("Vega");
    prefs.SetEnergy(3);
    meterButton->interactable = true;
    for (GameObject* child : meterChildren) child->SetActive(true);

    bar->Initialization();

    EXPECT_EQ(cash->text, "50");
    EXPECT_EQ(name->text, "Vega");
    EXPECT_EQ(Prefs(world).GetEnergy(), 10);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_FALSE(meterButton->interactable);
    for (GameObject* child : meterChildren) EXPECT_FALSE(child->activeSelf()) << child->name();
    // A tap cannot reach the meter, and the handler changes nothing if called anyway.
    EXPECT_FALSE(meterButton->Click());
    bar->GetEnergyBarInfo();
    EXPECT_EQ(Prefs(world).GetEnergy(), 10);
}

// nameText is null here. The refresh has to pass over it and still do the cash and the meter,
// raising the stored energy from 0 to 10.
TEST_F(TopBarScriptTest, ABarWithoutANameTextShowsCashAndTheMeterOnly) {
    Prefs(world).SetCash(7);
    Prefs(world).SetEnergy(0);
    Build(false);

    EXPECT_EQ(cash->text, "7");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(Prefs(world).GetEnergy(), 10);
}

// Switching the root off and on is enough to refresh the bar; nobody calls Initialization here.
TEST_F(TopBarScriptTest, ReopeningTheScreenRefreshesTheBar) {
    Build(true);
    Prefs(world).SetCash(300);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(cash->text, "300");
}

}  // namespace
}  // namespace overmatch
