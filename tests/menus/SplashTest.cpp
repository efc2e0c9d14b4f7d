// The start-up controller: the first-run profile and its order, later starts, erasing at
// start, a profile that cannot be read, the advert manager's copy, the timed loading of the
// next scene, and a dialog closed on the start-up screen.

#include "menus/Splash.h"

#include "StartUpScene.h"
#include "campaign/InfoDialoge.h"
#include "platform/engine/core/DeviceServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// The counter lives in the world's state, so each test's world starts again from 0.
struct AdsManagerCopies {
    int count = 0;
};

// Stands in for the advert manager: counts the copies that come to life.
struct AdsManagerStandIn : Component {
    // Awake runs on a copy that comes to life in the scene. The template itself stays detached and
    // adds nothing to the count.
    void Awake() override { ++world().State<AdsManagerCopies>().count; }
};

class SplashTest : public test::StartUpSceneTest {
protected:
    int adsManagerCopies() { return world.State<AdsManagerCopies>().count; }

    // The template is found by its object's name, so TemplateRef("AdsManager") in a test has to
    // match the name given here.
    void AddAdsManagerTemplate() {
        GameObject& manager = world.CreateDetached("AdsManager");
        manager.AddComponent<AdsManagerStandIn>();
        world.AddTemplate(manager);
    }
};

// The brackets show that the erase and the first-run values reach the store as one batch, which
// lands whole or not at all. Only the view preference is written outside it, after the batch. The
// order is part of the expectation, so moving a write in the start-up code fails this test.
TEST_F(SplashTest, AFreshProfileGetsEveryFirstRunValueInOrder) {
    // A stopped clock, as a paused game could leave it; the start-up has to bring the scale back
    // to 1.
    world.SetTimeScale(0.0f);
    StartUp();
    EXPECT_THAT(store->writes,
                ElementsAre("[", "DeleteAll", "TheFirstRun=3", "IsGDPRSet=3", "GDPRValue=0", "Language=4",
                            "AmbientSound=3", "AmbientMusic=3", "GameDifficulty=1", "Quality=0",
                            "PlayerName=Agent", "IsPlayerNameSet=3", "LevelsOfStory_One=1",
                            "LevelsOfStory_Two=1", "UnlockGun0=3", "CurrentlySelectedCharacterTypePref=1",
                            "UnlockAntiTerroristCharacter0=3", "UnlockTerroristCharacter0=3",
                            "CurrentlySelectedGun=0", "CurrentlySelectedAntiTerroristCharacter=0",
                            "CurrentlySelectedTerroristCharacter=0", "Sensitivity=1.3", "FAR=60", "Energy=10",
                            "EnemyKilled=0", "PvPCounter=0", "Cash=100", "]", "ShowLevelsOrHome=0"));
    EXPECT_EQ(prefs().GetCash(), 100);
    EXPECT_EQ(prefs().GetPlayerName(), "Agent");
    EXPECT_FLOAT_EQ(prefs().GetSensitivity(), 1.3f);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(world.device().sleepTimeout(), DeviceServices::kNeverSleep);
    EXPECT_EQ(world.device().qualityLevel(), 0);
}

// The leftovers are written without a first-run mark, so the profile still counts as new. Cash of
// 5000 and the unlocked gun must go before the starting score is stored; the result is exactly
// 250, not 5250.
TEST_F(SplashTest, ANewProfileLosesItsLeftoversAndHoldsExactlyTheStartingScore) {
    prefs().SetCash(5000);
    prefs().SetUnlockGun(3, 3);
    world.device().SetQualityLevel(2);
    configure = [](Splash& s) { s.startingScore = 250; };
    StartUp();
    EXPECT_EQ(prefs().GetCash(), 250);
    EXPECT_EQ(prefs().GetUnlockGun(3), 0);
    EXPECT_EQ(world.device().qualityLevel(), 0);
}

// After a first run, a start writes just the view preference, which goes from 3 back to 0. The
// other entries are compared one by one with a copy taken before the second start.
TEST_F(SplashTest, ALaterStartChangesOnlyTheViewPreference) {
    StartUp();
    prefs().SetShowLevelsOrHomePref(3);
    prefs().SetCash(40);
    prefs().SetPlayerName("Rook");
    auto before = *store->Entries();
    // Drops the first run's writes, so the list below holds only what the second start does.
    store->writes.clear();

    StartUp();
    EXPECT_THAT(store->writes, ElementsAre("ShowLevelsOrHome=0"));
    auto after = *store->Entries();
    // An assertion, not an expectation, because the loop indexes both lists with the same i.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i].key);
        EXPECT_EQ(after[i].key, before[i].key);
        if (after[i].key != "ShowLevelsOrHome") {
            EXPECT_EQ(after[i].value, before[i].value);
        }
    }
    // SetCash adds to what is stored: the first run's 100 and the 40 set above make 140, which the
    // second start leaves alone.
    EXPECT_EQ(prefs().GetCash(), 140);
}

// The erase is a change of its own, ahead of the batch, which again begins with DeleteAll. The
// second pass is the telling one: the profile then carries the first-run mark, and without the
// erase the start would write only the view preference.
TEST_F(SplashTest, EraseAtStartMakesEveryStartAFirstRun) {
    configure = [](Splash& s) { s.deleteAllWhenStart = true; };
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        store->writes.clear();
        StartUp();
        ASSERT_GE(store->writes.size(), 4u);
        EXPECT_EQ(store->writes[0], "DeleteAll");
        EXPECT_EQ(store->writes[1], "[");
        EXPECT_EQ(store->writes[2], "DeleteAll");
        EXPECT_EQ(store->writes[3], "TheFirstRun=3");
        EXPECT_EQ(prefs().GetCash(), 100);
        EXPECT_EQ(prefs().GetPlayerName(), "Agent");
        // Dirties the profile so the next pass can tell values written afresh from values that
        // merely survived.
        prefs().SetCash(900);
        prefs().SetPlayerName("Rook");
    }
}

// Wherever a start is cut short, the profile holds no first run, which the next start writes
// again, or a whole one: never the first-run mark without the cash, the name and the levels.
TEST_F(SplashTest, AStartCutShortLeavesNoFirstRunOrAWholeOne) {
    // reached is the number of changes that land before the crash, and a batch counts as one. With
    // 0 the batch fails and the profile stays empty; with 1 the batch lands and the view
    // preference fails; from 2 on the start completes. Written one by one, the erase and the
    // values would make 27 changes, so going up to 30 would still try each stopping point.
    for (int reached = 0; reached <= 30; ++reached) {
        SCOPED_TRACE(reached);
        // Each pass needs an empty store, and both the fixture's pointer and the world's must move
        // to it, or the checks would read a different profile from the one the start-up writes.
        store = std::make_shared<test::RecordingPreferenceStore>();
        world.State<ProfileServices>().store = store;
        store->changesBeforeCrash = reached;
        StartUp();
        const int firstRun = prefs().GetFirstRun();
        EXPECT_TRUE(firstRun == 0 ? store->values.Entries()->empty() : prefs().GetCash() == 100);

        // Lifting the limit plays the part of the next launch: same stored values, but changes
        // succeed again.
        store->changesBeforeCrash.reset();
        StartUp();
        EXPECT_EQ(prefs().GetFirstRun(), 3);
        EXPECT_EQ(prefs().GetCash(), 100);
        EXPECT_EQ(prefs().GetPlayerName(), "Agent");
        EXPECT_EQ(prefs().GetLevelsOfStory_One(), 1);
        EXPECT_EQ(prefs().GetUnlockGun(0), 3);
    }
}

// A failed read is not the same as a missing first-run mark. Taking it for one would erase a
// profile that may be readable again next time, so the batch must not appear among the writes.
TEST_F(SplashTest, AProfileThatCannotBeReadIsNeitherErasedNorOverwritten) {
    store->values.SetFailReads(true);
    StartUp();
    EXPECT_THAT(store->writes, ElementsAre("ShowLevelsOrHome=0"));
    EXPECT_TRUE(world.log().Contains("the profile cannot be read"));
    // The game still goes on to the next scene.
    world.Advance(4);
    EXPECT_EQ(world.scenes().activeSceneName(), "Next");
}

// Loading begins about three seconds after the start, and the progress steps are then shown one
// per frame. The percentage is cut, not rounded: 0.899 gives "89 %". Progress 0.9 is shown as a
// full bar and "100 %".
TEST_F(SplashTest, TheNextSceneStartsLoadingAfterTheStartDelayWithSpacedPercentages) {
    StartUp();
    world.scenes().SetProgressSteps({0.45f, 0.899f, 0.9f});
    EXPECT_TRUE(world.Find("Canvas/Loading")->activeSelf());
    // The scene is built with a fill of 0.5 and the text "stale", so 0 and an empty text prove
    // that the start-up cleared both.
    EXPECT_EQ(bar().fillAmount(), 0.0f);
    EXPECT_EQ(percent().text, "");

    world.Advance(2.95);
    EXPECT_EQ(splash().ao, nullptr);
    EXPECT_EQ(bar().fillAmount(), 0.0f);
    EXPECT_EQ(percent().text, "");
    while (!splash().ao) world.Step();
    // The load can only begin on a frame boundary, hence the tolerance of one frame.
    EXPECT_NEAR(world.time(), 3.0, world.frameDuration());

    std::vector<std::pair<float, std::string>> shown{{bar().fillAmount(), percent().text}};
    // The Splash object goes away with its scene. It is looked up again after the step because
    // that step may have switched scenes, and bar() and percent() dereference what they find.
    while (world.Find("Splash")) {
        world.Step();
        if (world.Find("Splash")) shown.emplace_back(bar().fillAmount(), percent().text);
    }
    EXPECT_THAT(shown, ElementsAre(Pair(0.0f, "0 %"), Pair(0.45f, "45 %"), Pair(0.899f, "89 %"),
                                   Pair(1.0f, "100 %")));
    EXPECT_EQ(world.scenes().activeSceneName(), "Next");
}

TEST_F(SplashTest, TheAdvertManagerIsSpawnedFromItsTemplateAndAMissingOneIsLoggedAndSkipped) {
    AddAdsManagerTemplate();
    struct Case {
        const char* name;
        const char* logged;  // empty: nothing about the manager is logged
        int copies;
    };
    // Three references are tried: a registered template, none at all, and a name nobody
    // registered. The last two log different messages and make no copy.
    for (const Case& c : {Case{"AdsManager", "", 1}, Case{"", "no adsManager template", 0},
                          Case{"Missing", "there is no template 'Missing'", 0}}) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the count and the log are cleared before each start.
        world.State<AdsManagerCopies>().count = 0;
        world.log().Clear();
        configure = [&c](Splash& s) { s.adsManager = TemplateRef(c.name); };
        StartUp();
        EXPECT_EQ(adsManagerCopies(), c.copies);
        if (*c.logged) {
            EXPECT_TRUE(world.log().Contains(c.logged));
        } else {
            EXPECT_FALSE(world.log().Contains("adsManager"));
        }
        // Start-up goes on either way.
        EXPECT_TRUE(world.Find("Canvas/Loading")->activeSelf());
        EXPECT_EQ(Prefs(world).GetFirstRun(), 3);
    }
}

TEST_F(SplashTest, ADialogClosedOnTheStartUpScreenContinuesTheStartUpSequence) {
    AddAdsManagerTemplate();
    configure = [](Splash& s) { s.adsManager = TemplateRef("AdsManager"); };
    StartUp();
    GameObject& dialogObject = world.CreateObject("Dialog");
    InfoDialoge& dialog = dialogObject.AddComponent<InfoDialoge>();
    dialog.infoDialogeMenu = &world.CreateObject("Panel", &dialogObject);
    // One second is well short of the three-second start delay, so the start-up scene is still
    // there when the dialog closes.
    world.Advance(1);
    bar().SetFillAmount(0.7f);
    percent().text = "70 %";

    // Closing the dialog runs the sequence again on the active Splash: a second manager copy
    // appears beside the first, and the bar and text set just above are cleared.
    dialog.HideDialoges();
    EXPECT_EQ(adsManagerCopies(), 2);
    EXPECT_EQ(bar().fillAmount(), 0.0f);
    EXPECT_EQ(percent().text, "");

    // Without an active start-up controller a closed dialog only closes.
    world.Find("Splash")->SetActive(false);
    dialog.HideDialoges();
    EXPECT_EQ(adsManagerCopies(), 2);
}

}  // namespace
}  // namespace overmatch
