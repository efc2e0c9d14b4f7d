// The screens' seam to the advert manager: nothing happens without a registered manager,
// and a registered one receives the offers and the rotation steps with the caller's counter,
// and, through a screen's advert controls, the banner and rewarded-interstitial taps.

#include "ads/AdvertControls.h"
#include "ads/AdvertService.h"
#include "ads/Adverts.h"

#include "../campaign/LevelScene.h"
#include "platform/engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records what the game asks; `videoReady` decides what an offer answers.
class FakeAdverts : public Component, public AdvertService {
public:
    // Tests flip this in the middle of a run, so one fake can accept the first offer and refuse
    // the next.
    bool videoReady = true;
    std::vector<RewardedVideoType> offers;
    int secondaryInterstitials = 0;
    // Views are enough here, because the entries are string literals and those live as long as the
    // program.
    std::vector<std::string_view> tertiaryCalls;

    bool OfferRewardedVideo(RewardedVideoType type) override {
        // The offer is recorded before the answer is given, so a refused offer still appears in
        // `offers`.
        offers.push_back(type);
        return videoReady;
    }
    // The counter belongs to the caller and is changed in place, running 0, 1, 2 and back to 0. A
    // test can therefore tell that the caller's own variable reached the manager: 0 comes back as
    // 1.
    void ShowInterstitialStep(int& adsCounter) override { adsCounter = (adsCounter + 1) % 3; }
    void ShowSecondaryInterstitial() override { ++secondaryInterstitials; }
    void ShowBanner() override { tertiaryCalls.push_back("banner"); }
    void PreloadOrShowRewardedInterstitial() override { tertiaryCalls.push_back("rewarded interstitial"); }
};

TEST(Adverts, WithoutAManagerNothingIsShownAndTheCounterStays) {
    World world;
    // Starting at 2 makes any step visible, since the fake's rule would turn 2 into 0 and a plain
    // increment would give 3.
    int counter = 2;
    EXPECT_EQ(AdvertManager(world), nullptr);
    EXPECT_FALSE(OfferRewardedVideo(world, RewardedVideoType::ForCashMainMenu));
    ShowInterstitialStep(world, counter);
    ShowSecondaryInterstitial(world);
    EXPECT_EQ(counter, 2);
}

TEST(Adverts, ARegisteredManagerAnswersUntilItIsDestroyed) {
    World world;
    GameObject& object = world.CreateObject("Ads");
    FakeAdverts& ads = object.AddComponent<FakeAdverts>();
    // Registration is just this pointer in the world's state; adding the component does not
    // register it, so each test that wants a manager sets it by hand.
    world.State<AdvertServices>().manager = &ads;
    int counter = 0;
    EXPECT_TRUE(OfferRewardedVideo(world, RewardedVideoType::FOrSkipLevel));
    ShowInterstitialStep(world, counter);
    EXPECT_EQ(counter, 1);
    EXPECT_THAT(ads.offers, ElementsAre(RewardedVideoType::FOrSkipLevel));

    // The pointer in the world's state is not cleared by the test. After the step has carried out
    // the destruction, the lookup itself has to notice that the manager is gone and answer null.
    world.Destroy(object);
    world.Step();
    EXPECT_EQ(AdvertManager(world), nullptr);
    EXPECT_FALSE(OfferRewardedVideo(world, RewardedVideoType::FOrSkipLevel));
}

TEST(Adverts, AScreensAdvertControlsReachTheLiveManagersBannerAndRewardedInterstitial) {
    World world;
    AdvertControls& controls = world.CreateObject("Home").AddComponent<AdvertControls>();
    // With no manager both taps must return normally and leave a line in the world's log, which is
    // the only trace they can leave.
    controls.ShowBanner();
    controls.PreloadOrShowRewardedInterstitial();
    EXPECT_TRUE(world.log().Contains("no advert manager: no banner"));
    EXPECT_TRUE(world.log().Contains("no advert manager: no rewarded interstitial"));

    FakeAdverts& ads = world.CreateObject("Ads").AddComponent<FakeAdverts>();
    world.State<AdvertServices>().manager = &ads;
    // The controls were created before the manager and still reach it, so they have to look it up
    // at each tap and not once at creation.
    controls.ShowBanner();
    controls.PreloadOrShowRewardedInterstitial();
    // The second tap must be passed on as well; the controls may not swallow it on the grounds
    // that the first already asked for a preload.
    controls.PreloadOrShowRewardedInterstitial();
    EXPECT_THAT(ads.tertiaryCalls, ElementsAre("banner", "rewarded interstitial", "rewarded interstitial"));
}

class LevelAdverts : public test::LevelSceneTest {
protected:
    FakeAdverts* ads = nullptr;
    // The base set-up runs first because the fake is added to the world it prepares. The fake is
    // kept across scene loads, as these tests start and retry levels; if it went with a scene, the
    // registered manager would be gone and nothing more would be recorded.
    void SetUp() override {
        LevelSceneTest::SetUp();
        GameObject& object = world.CreateObject("Ads");
        ads = &object.AddComponent<FakeAdverts>();
        world.DontDestroyOnLoad(object);
        world.State<AdvertServices>().manager = ads;
    }
};

TEST_F(LevelAdverts, AnOfferWithAVideoShowsNoMessageAndOneWithoutShowsTheScreensReaction) {
    StartLevel();
    gsm().LevelCompleted();
    gsm().DoubleRewardVideo();
    EXPECT_FALSE(Active("Canvas/Dialog/Panel"));
    // From here the fake refuses, so the dialog seen below comes from the second offer alone; the
    // first was just checked to leave it closed.
    ads->videoReady = false;
    gsm().SkipLevelWatchVideo();
    EXPECT_TRUE(Active("Canvas/Dialog/Panel"));
    EXPECT_EQ(TextOf("Canvas/Dialog/Panel/Line"), "Rewarded video can not loaded");
    EXPECT_THAT(ads->offers,
                ElementsAre(RewardedVideoType::ForCashDoubleReward, RewardedVideoType::FOrSkipLevel));
}

TEST_F(LevelAdverts, EveryPauseAsksForTheSecondaryInterstitialAndEveryLeaveStepsTheSharedCounter) {
    StartLevel();
    gsm().PauseGame();
    gsm().ResumeGame();
    gsm().PauseGame();
    EXPECT_EQ(ads->secondaryInterstitials, 2);
    gsm().RetryButton();
    // The retry's scene load takes effect in a frame, so one is run before `gsm()` is asked again
    // for the new level's manager.
    world.Step();
    EXPECT_EQ(world.State<GameStateManagerStatics>().adsCounter, 1);
    gsm().MainMenuButton();
    // The counter sits in the world's state and not in the scene, so it outlives the reload: the
    // retry takes it from 0 to 1 and leaving for the menu from 1 to 2.
    EXPECT_EQ(world.State<GameStateManagerStatics>().adsCounter, 2);
}

}  // namespace
}  // namespace overmatch
