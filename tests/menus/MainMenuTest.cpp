// The home screen: the one-time jump to the level selection, its set-up on every opening, the
// preview, the free-coins offer and its reward, the shop, the outside pages and quitting.

#include "menus/MenusWorld.h"

#include "platform/effects/OrbitCamera.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test gets its own MenusWorld, with the profile as the first run leaves it and no scene
// loaded yet. Preferences that the set-up reads are therefore stored before m.Open().
class MainMenuTest : public ::testing::Test {
protected:
    MenusWorld m;
};

TEST_F(MainMenuTest, TheViewPreferenceJumpsToTheLevelSelectionOnce) {
    m.prefs().SetShowLevelsOrHomePref(3);
    m.Open();
    EXPECT_FALSE(m.Object("Canvas/Home").activeSelf());
    EXPECT_FALSE(m.Object("Canvas/Shop").activeSelf());
    EXPECT_TRUE(m.Object("Canvas/Levels").activeInHierarchy());
    // The jump uses the preference up. This is what lets the second Open() below stay on the home
    // screen.
    EXPECT_EQ(m.prefs().GetShowLevelsOrHomePref(), 0);
    EXPECT_EQ(m.prefs().GetMap(), 1) << "the level selection chose story one";
    // The home screen was prepared all the same, for the way back.
    EXPECT_EQ(m.prefs().GetMode(), 1);
    // The home screen's set-up ran to its end although the level selection had already taken its
    // place.
    EXPECT_EQ(m.Count("Game_Start"), 1);

    m.Open();
    EXPECT_TRUE(m.Object("Canvas/Home").activeInHierarchy());
    EXPECT_FALSE(m.Object("Canvas/Levels").activeSelf());
    EXPECT_EQ(m.prefs().GetMap(), 0) << "a normal opening clears the chosen story";
}

TEST_F(MainMenuTest, EveryOpeningSetsUpTheScreenAndReportsGameStart) {
    // Mode starts at 2 so that reading 1 later proves the reset. Cash, name and music are the
    // values that the texts and the toggle have to take over.
    m.prefs().SetSMap(2);
    m.prefs().SetMode(2);
    m.prefs().SetCash(120);
    m.prefs().SetPlayerName("Rook");
    m.prefs().SetAmbientMusic(3);
    m.Open();
    EXPECT_EQ(m.prefs().GetMap(), 0);
    EXPECT_EQ(m.prefs().GetMode(), 1);
    EXPECT_EQ(m.Text("Canvas/Home/TopBar/Cash"), "120");
    EXPECT_EQ(m.Text("Canvas/Home/TopBar/Name"), "Rook");
    // The fixture builds the exit button hidden, so the set-up must have switched it on.
    EXPECT_TRUE(m.Object("Canvas/Home/Exit").activeSelf());
    EXPECT_FALSE(m.Object("Canvas/NameDialog").activeSelf()) << "the first run has set the name";
    EXPECT_TRUE(m.Object("Canvas/Settings/Music").GetComponent<Toggle>()->isOn())
        << "the closed settings panel was prepared from the profile";
    EXPECT_EQ(m.Count("Game_Start"), 1);

    GameObject& home = m.Object("Canvas/Home");
    // One report came from Open() and each of the two reactivations adds one, which makes 3.
    // Switching the screen off reports nothing.
    home.SetActive(false);
    home.SetActive(true);
    home.SetActive(false);
    home.SetActive(true);
    EXPECT_EQ(m.Count("Game_Start"), 3);
}

TEST_F(MainMenuTest, WithoutANameTheNameDialogOpens) {
    // Overrides the 3 that the fixture stores, which otherwise keeps the name dialog closed.
    m.prefs().SetIsPlayerNameSet(0);
    m.Open();
    EXPECT_TRUE(m.Object("Canvas/NameDialog").activeSelf());
}

TEST_F(MainMenuTest, UsedBeforeItsFirstTickTheScreenIsItsOwnObject) {
    // The jump hides the home screen during its own set-up, so it is off before its first tick and
    // whatever a tick would fill in is still unset.
    m.prefs().SetShowLevelsOrHomePref(3);
    m.Open();
    EXPECT_FALSE(m.Object("Canvas/Home").activeSelf()) << "hidden though mainMenuScreen was not yet set";
    // The home screen never ticked; the shop opened from it still comes back to it.
    m.home().CharacterSelection();
    // No frame passes between opening the shop and going back, so the return cannot depend on a
    // tick of either screen.
    m.shop().GoToPreviousScreen();
    EXPECT_TRUE(m.Object("Canvas/Home").activeSelf());
}

TEST_F(MainMenuTest, ThePreviewShowsTheSelectedFigureAndAFreshCameraEachOpening) {
    m.prefs().SetCurrentlySelectedAntiTerroristCharacter(1);
    m.Open();
    EXPECT_FALSE(m.Object("Figures/Soldier_0").activeSelf());
    EXPECT_TRUE(m.Object("Figures/Soldier_1").activeSelf());
    // This raw pointer is used only while the first camera exists. After the reopening the test
    // goes by the Ref copy, which can tell that its object is gone.
    GameObject* first = m.home().cam.Get();
    ASSERT_NE(first, nullptr);
    // The camera takes its position from the CameraPose object of the fixture and looks at
    // ViewPos.
    EXPECT_EQ(first->transform().position(), (Vec3{0, 1.5f, -4}));
    ASSERT_NE(first->GetComponent<OrbitCamera>(), nullptr);
    EXPECT_EQ(first->GetComponent<OrbitCamera>()->target(), &m.Object("ViewPos"));

    const Ref<GameObject> old = m.home().cam;
    GameObject& home = m.Object("Canvas/Home");
    home.SetActive(false);
    home.SetActive(true);
    // Destruction is completed at the end of the frame, so the old Ref is checked only after a
    // step.
    m.world.Step();
    EXPECT_FALSE(old.IsValid()) << "the earlier camera is destroyed";
    ASSERT_TRUE(m.home().cam.IsValid());
    EXPECT_NE(m.home().cam, old);
}

TEST_F(MainMenuTest, AFigureIndexOutsideTheListIsLoggedAndNoFigureShows) {
    // The fixture has two figures, so the valid indexes are 0 and 1. The values 7 and -1 lie
    // beyond either end.
    for (int selected : {7, -1}) {
        SCOPED_TRACE(selected);
        // Each value needs a world that has not been opened yet, so the loop builds its own and
        // leaves the fixture's m unused.
        MenusWorld world;
        world.prefs().SetCurrentlySelectedAntiTerroristCharacter(selected);
        world.Open();
        EXPECT_FALSE(world.Object("Figures/Soldier_0").activeSelf());
        EXPECT_FALSE(world.Object("Figures/Soldier_1").activeSelf());
        EXPECT_TRUE(world.home().cam.IsValid()) << "the camera is spawned all the same";
        EXPECT_TRUE(world.world.log().Contains("no preview figure " + std::to_string(selected)));
    }
}

TEST_F(MainMenuTest, OnDisableCustomHidesTheFiguresAndRemovesTheCamera) {
    m.Open();
    // Copied before the call, because the screen's own cam field is empty afterwards and could not
    // show whether the object was destroyed.
    const Ref<GameObject> camera = m.home().cam;
    m.home().OnDisableCustom();
    m.world.Step();
    EXPECT_FALSE(m.Object("Figures/Soldier_0").activeSelf());
    EXPECT_FALSE(camera.IsValid());
    EXPECT_FALSE(m.home().cam.IsValid());
    m.home().OnDisableCustom();  // nothing left to remove
}

TEST_F(MainMenuTest, WithoutAVideoTheOfferSaysSoAndTheRewardPaysFiftyAtOnce) {
    m.prefs().SetCash(10);
    m.Open();
    const std::size_t clicks = m.Clicks();
    m.home().GetFreeCoins();
    EXPECT_EQ(m.Clicks(), clicks + 1);
    EXPECT_TRUE(m.Object("Canvas/Dialog/Panel").activeSelf());
    EXPECT_EQ(m.Text("Canvas/Dialog/Panel/Text"), "No video found! Try again later.");
    EXPECT_EQ(m.prefs().GetCash(), 10);

    // The offer left the 10 cash alone. The reward adds 50 whether or not a video was found, and
    // the dialog and the top bar both follow at once.
    m.home().YesMainMenuReward();
    EXPECT_EQ(m.prefs().GetCash(), 60);
    EXPECT_EQ(m.Text("Canvas/Dialog/Panel/Text"), "You received coins 50 cash");
    EXPECT_EQ(m.Text("Canvas/Home/TopBar/Cash"), "60");
}

TEST_F(MainMenuTest, TheGunShopOpensFromTheHomeScreenAndItsBackButtonReturns) {
    m.Open();
    m.home().CharacterSelection();
    EXPECT_FALSE(m.Object("Canvas/Home").activeSelf());
    EXPECT_TRUE(m.Object("Canvas/Shop").activeSelf());
    // The shop keeps the screen that opened it, and GoToPreviousScreen() goes by this field.
    EXPECT_EQ(m.shop().previousScreen.Get(), &m.Object("Canvas/Home"));
    m.world.Step();
    m.shop().GoToPreviousScreen();
    EXPECT_FALSE(m.Object("Canvas/Shop").activeSelf());
    EXPECT_TRUE(m.Object("Canvas/Home").activeSelf());
}

TEST_F(MainMenuTest, ToggleObjectFlipsAPanel) {
    m.Open();
    GameObject& panel = m.Object("Canvas/NameDialog");
    // The profile has a name, so the dialog starts closed and the first call shows it.
    m.home().ToggleObject(&panel);
    EXPECT_TRUE(panel.activeSelf());
    m.home().ToggleObject(&panel);
    EXPECT_FALSE(panel.activeSelf());
    // A missing panel must be tolerated. The test only needs the call to return.
    m.home().ToggleObject(nullptr);
}

TEST_F(MainMenuTest, OutsidePagesOpenFromTheCatalogueAndReportTheirEvents) {
    m.Open();
    const std::size_t clicks = m.Clicks();
    m.home().RateUs();
    m.home().MoreGames();
    m.home().OpenSocialPage();
    // The id contains characters that have a meaning in a query. They must arrive as %26 and %3D,
    // so that the whole text stays the value of id and x does not become a parameter of its own.
    m.home().Promotion("com.other&x=1");
    m.home().OpenURL("https://news.test/a");
    m.home().OpenURL("file:///etc/passwd");
    // Six calls make six clicks, the refused address included: the click belongs to the button and
    // not to the outcome.
    EXPECT_EQ(m.Clicks(), clicks + 6);
    // ElementsAre checks number and order as well as content. The store address, maker and social
    // page come from the GameData that the fixture sets, and com.test.game is the id given to the
    // recording device.
    EXPECT_THAT(m.device->calls(),
                ElementsAre("open https://store.test/store/apps/details?id=com.test.game",
                            "open https://store.test/store/apps/developer?id=Test%20Maker",
                            "open https://social.test/maker",
                            "open https://store.test/store/apps/details?id=com.other%26x%3D1",
                            "open https://news.test/a", "refused file:///etc/passwd"));
    EXPECT_EQ(m.Count("Rate_Us_Menu"), 1);
    EXPECT_EQ(m.Count("More_Games_Button"), 1);
    EXPECT_EQ(m.Count("Social_Button"), 1);
}

TEST_F(MainMenuTest, ExitClicksAndAsksTheDeviceToQuit) {
    m.Open();
    const std::size_t clicks = m.Clicks();
    EXPECT_FALSE(m.device->quitRequested());
    // The recording device only notes the request, so the test carries on and can ask for it
    // afterwards.
    m.home().Exit();
    EXPECT_EQ(m.Clicks(), clicks + 1);
    EXPECT_TRUE(m.device->quitRequested());
}

TEST_F(MainMenuTest, TeamBattleBeforeItsSceneExistsLeavesTheHomeScreenUsable) {
    m.Open();
    // PvPMenus is neither in the fixture's scene source nor in its build list, so this load cannot
    // succeed. The frames that follow give a stuck loading panel the chance to show.
    m.home().LoadPvPMode();
    m.world.Step(3);
    EXPECT_FALSE(m.Object("Canvas/Loading").activeSelf());
    EXPECT_EQ(m.world.scenes().activeSceneName(), "Menus");
    EXPECT_TRUE(m.world.log().Contains("PvPMenus"));
}

}  // namespace
}  // namespace overmatch::test
