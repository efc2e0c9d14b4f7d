// The level selection: level locks from the profile, the story chooser, which level scene a
// level starts in and what is stored for it, the offer and its reward, and the gun shop.

#include "menus/MenusWorld.h"

#include "platform/effects/OrbitCamera.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"

#include <gtest/gtest.h>

#include <optional>

namespace overmatch::test {
namespace {

struct LockState {
    bool locked, interactable, imageShown;
    bool operator==(const LockState&) const = default;
};

// Reads the three buttons that the fixture builds for a story, whose object names count from 1, so
// index 0 of the result is Level_1. Object() throws on a missing path, so this only works while
// each button still has its Lock child.
std::vector<LockState> Locks(MenusWorld& m, const std::string& story) {
    std::vector<LockState> states;
    for (int level = 1; level <= 3; ++level) {
        GameObject& b = m.Object("Canvas/Levels/" + story + "/Level_" + std::to_string(level));
        states.push_back({m.Object(b.Path() + "/Lock").activeSelf(), b.GetComponent<Button>()->interactable,
                          b.GetComponent<Image>()->enabled()});
    }
    return states;
}

// The value 3 makes the home screen's set-up pass straight on to the level selection. It has to be
// stored before Open(), because the set-up reads it while the scene starts, and it is reset to 0
// there, so a second Open() would stay on the home screen.
void OpenLevels(MenusWorld& m) {
    m.prefs().SetShowLevelsOrHomePref(3);
    m.Open();
}

// The fields stand in the order locked, interactable, imageShown. A button shows either its own
// image or its lock marker, so the two constants are opposites in every field.
constexpr LockState kOpen{false, true, true};
constexpr LockState kLocked{true, false, false};

TEST(LevelSelectTest, LevelsBeyondTheOpenCountAreLocked) {
    struct Case {
        int one, two;
        std::vector<LockState> storyOne, storyTwo;
    };
    // The two counts are applied separately. With {5, 2} story one has more levels open than its
    // three buttons, so all three are open, while story two opens Level_1 and Level_2 and keeps
    // Level_3 locked. Zero and a negative count both lock everything, the first level included.
    const Case cases[] = {
        {1, 1, {kOpen, kLocked, kLocked}, {kOpen, kLocked, kLocked}},  // the first run
        {5, 2, {kOpen, kOpen, kOpen}, {kOpen, kOpen, kLocked}},        // more open than buttons
        {0, -4, {kLocked, kLocked, kLocked}, {kLocked, kLocked, kLocked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.one << "/" << c.two);
        // A new world for each case, with the counts stored before opening, since the locks are
        // set while the screen sets itself up.
        MenusWorld m;
        m.prefs().SetLevelsOfStory_One(c.one);
        m.prefs().SetLevelsOfStory_Two(c.two);
        OpenLevels(m);
        EXPECT_EQ(Locks(m, "StoryOne"), c.storyOne);
        EXPECT_EQ(Locks(m, "StoryTwo"), c.storyTwo);
    }
}

TEST(LevelSelectTest, AButtonWithoutItsLockMarkerIsLoggedAndStillLocked) {
    MenusWorld m;
    OpenLevels(m);
    GameObject& level = m.Object("Canvas/Levels/StoryOne/Level_2");
    m.world.Destroy(m.Object(level.Path() + "/Lock"));
    // Lock and Label are the only children the fixture gives a button. With both gone nothing else
    // under Level_2 can be mistaken for the marker.
    m.world.Destroy(m.Object(level.Path() + "/Label"));
    // Destroyed objects leave at the end of a frame, so this step has to come before the screen is
    // set up again.
    m.world.Step();
    GameObject& screen = m.Object("Canvas/Levels");
    // Switching the screen off and on runs its set-up a second time, now over the button that
    // lacks its marker.
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_TRUE(m.world.log().Contains("has no lock marker"));
    EXPECT_FALSE(level.GetComponent<Button>()->interactable);
    GameObject& next = m.Object("Canvas/Levels/StoryOne/Level_3");
    EXPECT_TRUE(m.Object(next.Path() + "/Lock").activeSelf()) << "the other buttons are set up as usual";
}

TEST(LevelSelectTest, OpeningAlwaysChoosesStoryOneAndShowsItsLevels) {
    MenusWorld m;
    OpenLevels(m);
    // Moves away from story one first, which hides its panel. Otherwise the checks after the
    // reopening would pass without the screen having chosen anything.
    m.levels().SetMap(2);
    EXPECT_FALSE(m.Object("Canvas/Levels/StoryOne").activeSelf());
    GameObject& screen = m.Object("Canvas/Levels");
    screen.SetActive(false);
    screen.SetActive(true);
    EXPECT_EQ(m.prefs().GetMap(), 1);
    EXPECT_TRUE(m.Object("Canvas/Levels/StoryOne").activeSelf());
}

TEST(LevelSelectTest, ChoosingAStoryHidesTheChooserAndSwitchesStoryOnesPanel) {
    struct Case {
        int story;
        bool storyOneBefore, storyOneAfter;
    };
    // Story 1 shows the panel, story 2 hides it, and story 3 leaves it as it was. That is why 3 is
    // tried from both states: a single case could not tell "untouched" from "shown" or "hidden".
    const Case cases[] = {{1, false, true}, {2, true, false}, {3, true, true}, {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        MenusWorld m;
        OpenLevels(m);
        // The chooser is switched on by hand so that SetMap() has something to hide.
        m.Object("Canvas/Levels/StorySelection").SetActive(true);
        m.Object("Canvas/Levels/StoryOne").SetActive(c.storyOneBefore);
        // Clicks() counts every click sound the world has recorded so far, so a test compares
        // against the number from just before the call.
        const std::size_t clicks = m.Clicks();
        m.levels().SetMap(c.story);
        EXPECT_EQ(m.prefs().GetMap(), c.story);
        EXPECT_FALSE(m.Object("Canvas/Levels/StorySelection").activeSelf());
        EXPECT_EQ(m.Object("Canvas/Levels/StoryOne").activeSelf(), c.storyOneAfter);
        EXPECT_EQ(m.Clicks(), clicks + 1);
    }
}

TEST(LevelSelectTest, ModeAndModePageControls) {
    MenusWorld m;
    OpenLevels(m);
    const std::size_t clicks = m.Clicks();
    m.levels().SetMode(2);
    EXPECT_EQ(m.Clicks(), clicks + 1);
    EXPECT_EQ(m.prefs().GetMode(), 1) << "the mode control changes nothing but the sound";
    // Opening the levels has shown story one's panel, and the mode page hides it again.
    m.levels().InitModePage();
    EXPECT_FALSE(m.Object("Canvas/Levels/StoryOne").activeSelf());
}

TEST(LevelSelectTest, ALevelStartsInTheSceneThatHoldsItAndIsStored) {
    struct Case {
        int story, level;
        std::optional<std::string> scene;
        int storedOne, storedTwo;
    };
    // The rows sit on the edges between scenes: 7 is the last level of the first, 8 to 13 belong
    // to the second, 14 to 20 to the third, and 21 has no scene at all. The scene follows from the
    // level number alone, as story 2 with level 3 still starts StoryOne_Levels. Story one's value
    // is written in every row and story two's only when story 2 is chosen. Level 0 is stored as 1.
    const Case cases[] = {
        {1, 7, "StoryOne_Levels", 7, 0},     {1, 8, "StoryTwo_Levels", 8, 0},
        {1, 13, "StoryTwo_Levels", 13, 0},   {1, 14, "StoryThree_Levels", 14, 0},
        {1, 20, "StoryThree_Levels", 20, 0}, {1, 21, std::nullopt, 21, 0},
        {1, 0, "StoryOne_Levels", 1, 0},     {2, 8, "StoryTwo_Levels", 8, 8},
        {2, 3, "StoryOne_Levels", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "story " << c.story << " level " << c.level);
        MenusWorld m;
        OpenLevels(m);
        // Opening has already chosen story one. SetMap() plays a click too, so the count is taken
        // after it.
        if (c.story != 1) m.levels().SetMap(c.story);
        const std::size_t clicks = m.Clicks();
        m.levels().LoadLevel(c.level);
        EXPECT_EQ(m.Clicks(), clicks + 1);
        EXPECT_EQ(m.prefs().GetCurrentLevelOfStoryOne(), c.storedOne);
        EXPECT_EQ(m.prefs().GetCurrentLevelOfStoryTwo(), c.storedTwo);
        if (c.scene) {
            // The panel is part of the menu scene, so it is looked up before LoadsScene() steps on
            // into the next one.
            EXPECT_TRUE(m.Object("Canvas/Loading").activeSelf()) << "the loading panel shows";
            EXPECT_TRUE(m.LoadsScene(*c.scene));
        } else {
            // Ten frames give a load that was started by mistake time to show. Level 21 is stored
            // all the same, but the menus stay and no loading panel is left over them.
            m.world.Step(10);
            EXPECT_EQ(m.world.scenes().activeSceneName(), "Menus");
            EXPECT_FALSE(m.Object("Canvas/Loading").activeSelf());
        }
    }
}

TEST(LevelSelectTest, PlayLevelStartsTheLastChosenLevelInTheSceneThatHoldsIt) {
    // Level 9 is played while story one is the chosen story, which again shows that the number
    // decides the scene.
    for (const auto& [level, scene] : {std::pair{9, "StoryTwo_Levels"}, std::pair{3, "StoryOne_Levels"}}) {
        SCOPED_TRACE(level);
        MenusWorld m;
        OpenLevels(m);
        m.levels().ChooseLevel(level);
        // The fixture gives the level selection no details panel. The choice must survive that, so
        // that PlayLevel() can still start it.
        EXPECT_TRUE(m.world.log().Contains("no level details panel"));
        m.levels().PlayLevel();
        EXPECT_EQ(m.prefs().GetCurrentLevelOfStoryOne(), level);
        EXPECT_TRUE(m.LoadsScene(scene));
    }
}

TEST(LevelSelectTest, PlayLevelWithNoLevelChosenPlaysTheStoredOneOrTheFirst) {
    // The first number is what the profile holds before opening, the second what is played: 0
    // means nothing is stored and falls back to level 1, while 4 is played as it is.
    for (const auto& [stored, played] : {std::pair{0, 1}, std::pair{4, 4}}) {
        SCOPED_TRACE(stored);
        MenusWorld m;
        m.prefs().SetCurrentLevelOfStoryOne(stored);
        OpenLevels(m);
        m.levels().PlayLevel();
        EXPECT_EQ(m.prefs().GetCurrentLevelOfStoryOne(), played);
        EXPECT_TRUE(m.LoadsScene("StoryOne_Levels"));
    }
}

TEST(LevelSelectTest, ThePreviewIsRebuiltOnEveryOpening) {
    MenusWorld m;
    m.prefs().SetCurrentlySelectedAntiTerroristCharacter(0);
    OpenLevels(m);
    EXPECT_TRUE(m.Object("Figures/Soldier_0").activeSelf());
    EXPECT_FALSE(m.Object("Figures/Soldier_1").activeSelf());
    // A Ref turns invalid once its object is destroyed, so this copy can later show that the first
    // camera is really gone, whatever the cam field holds by then.
    const Ref<GameObject> first = m.levels().cam;
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first->GetComponent<OrbitCamera>()->target(), &m.Object("ViewPos"));

    // The new selection is picked up by the set-up that follows, which has to hide figure 0 as
    // well as show figure 1.
    m.prefs().SetCurrentlySelectedAntiTerroristCharacter(1);
    GameObject& screen = m.Object("Canvas/Levels");
    screen.SetActive(false);
    screen.SetActive(true);
    // The replaced camera only leaves at the end of the frame, so without this step the old Ref
    // could still be valid.
    m.world.Step();
    EXPECT_FALSE(first.IsValid());
    ASSERT_TRUE(m.levels().cam.IsValid());
    EXPECT_EQ(m.levels().currentCharacterIndex, 1);
    EXPECT_FALSE(m.Object("Figures/Soldier_0").activeSelf());
    EXPECT_TRUE(m.Object("Figures/Soldier_1").activeSelf());
}

// Each call advances the world by one frame. The camera template is not among the objects found,
// so 0 means that no preview is on show.
std::size_t PreviewCameras(MenusWorld& m) {
    m.world.Step();  // destroyed cameras leave at the end of a frame
    return m.world.FindObjectsOfType<OrbitCamera>().size();
}

TEST(LevelSelectTest, LeavingTheScreenTakesItsFigureAndCameraAlong) {
    MenusWorld m;
    OpenLevels(m);
    // A copy is kept beside the field, so that the test can check both that the camera object is
    // gone and that the screen has let go of it.
    const Ref<GameObject> camera = m.levels().cam;
    ASSERT_TRUE(camera.IsValid());
    m.levels().OnDisableCustom();
    EXPECT_FALSE(m.Object("Figures/Soldier_0").activeSelf());
    EXPECT_EQ(PreviewCameras(m), 0u);
    EXPECT_FALSE(camera.IsValid());
    EXPECT_FALSE(m.levels().cam.IsValid());
    m.levels().OnDisableCustom();  // nothing left to remove
}

TEST(LevelSelectTest, OnePreviewCameraIsOnShowWhicheverScreensSetThemselvesUp) {
    MenusWorld m;
    // Back from a level: the levels open from inside the home screen's set-up, which goes on
    // to build the home screen's preview behind them.
    OpenLevels(m);
    EXPECT_EQ(PreviewCameras(m), 1u);
    EXPECT_TRUE(m.levels().cam.IsValid()) << "the camera is the one of the screen on show";
    EXPECT_FALSE(m.home().cam.IsValid());
    EXPECT_TRUE(m.Object("Figures/Soldier_0").activeSelf());

    // Between the two screens by plain activation, no screen dropping its camera first.
    for (const char* next : {"Canvas/Home", "Canvas/Levels", "Canvas/Home"}) {
        SCOPED_TRACE(next);
        // Both screens go off first, so the one named by the round is always newly activated, and
        // its set-up has to replace whatever camera the other left behind. The rounds end on Home,
        // which the ownership checks after the loop rely on.
        m.Object("Canvas/Home").SetActive(false);
        m.Object("Canvas/Levels").SetActive(false);
        m.Object(next).SetActive(true);
        EXPECT_EQ(PreviewCameras(m), 1u);
    }
    EXPECT_TRUE(m.home().cam.IsValid()) << "the screen in front owns the camera on show";
    EXPECT_FALSE(m.levels().cam.IsValid());
}

TEST(LevelSelectTest, WithoutAVideoTheOfferSaysSoAndTheRewardPaysFiftyAtOnce) {
    MenusWorld m;
    m.prefs().SetCash(5);
    OpenLevels(m);
    m.levels().GetFreeCoins();
    EXPECT_EQ(m.Text("Canvas/Dialog/Panel/Text"), "No video found! Try again later.");
    EXPECT_EQ(m.prefs().GetCash(), 5);
    // The offer itself pays nothing and cash stays at 5. The reward is a separate call that adds
    // 50, giving 55, and refreshes the level screen's own cash text.
    m.levels().YesLevelSelectReward();
    EXPECT_EQ(m.prefs().GetCash(), 55);
    EXPECT_EQ(m.Text("Canvas/Dialog/Panel/Text"), "You received coins 50 cash");
    EXPECT_EQ(m.Text("Canvas/Levels/TopBar/Cash"), "55");
}

TEST(LevelSelectTest, TheGunShopOpensFromTheLevelsAndItsBackButtonReturns) {
    MenusWorld m;
    OpenLevels(m);
    m.world.Step();
    m.levels().CharacterSelection();
    EXPECT_FALSE(m.Object("Canvas/Levels").activeSelf());
    EXPECT_TRUE(m.Object("Canvas/Shop").activeSelf());
    m.world.Step();
    m.shop().GoToPreviousScreen();
    EXPECT_FALSE(m.Object("Canvas/Shop").activeSelf());
    EXPECT_TRUE(m.Object("Canvas/Levels").activeSelf());
    // Going back leads to the screen that opened the shop, not to the home screen, although both
    // screens use the same shop.
    EXPECT_FALSE(m.Object("Canvas/Home").activeSelf());
}

}  // namespace
}  // namespace overmatch::test
