/*
 * Drives three simulated advert networks frame by frame and checks what each tells its listener
 * and in which frame. A test changes the settings, calls a network, steps the world and compares
 * the journal, whose lines end in the frame number. The networks share one screen: an advert on it
 * suspends the game and keeps out another until it leaves. Answers come on a later step, not from
 * inside the call that caused them, so a test must step the world before looking for one.
 */
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Turns seconds into frame counts: a load of one second started at frame 0 is answered at frame
// 60.
constexpr int kFps = 60;  // the world's default frame rate

// One list shared by the listeners of a test, so it shows the order of events across networks as
// well as their timing. A line looks like "ready video@60", where 60 is the world's frame count
// when the event was told.
class Journal {
public:
    explicit Journal(World& world) : world_(world) {}
    void Note(const std::string& what) { lines.push_back(what + "@" + std::to_string(world_.frameCount())); }
    std::vector<std::string> lines;

private:
    World& world_;
};

class PrimaryRecorder : public PrimaryVideoListener {
public:
    explicit PrimaryRecorder(Journal& journal) : journal_(journal) {}
    void OnPrimaryAdReady(const std::string& p) override { journal_.Note("ready " + p); }
    void OnPrimaryAdStarted(const std::string& p) override { journal_.Note("started " + p); }
    void OnPrimaryAdError(const std::string& m) override { journal_.Note("error " + m); }
    void OnPrimaryAdFinished(const std::string& p, ShowResult r) override {
        // The result is written as its number: a watched advert ends with 2, a skipped or closed
        // one with 1.
        journal_.Note("finished " + p + " " + std::to_string(static_cast<int>(r)));
    }

private:
    Journal& journal_;
};

class TertiaryRecorder : public TertiaryListener {
public:
    explicit TertiaryRecorder(Journal& journal) : journal_(journal) {}
    void OnTertiaryNetworkEvent(const std::string& text) override { journal_.Note(text); }

private:
    Journal& journal_;
};

// The order of the members matters. The world comes first, the networks are installed into it, the
// journal refers to the world and the listeners refer to the journal. Changing the order would
// hand a constructor something not yet built.
class SimulatedNetworks : public ::testing::Test {
protected:
    World world;
    SimulatedAds& ads = SimulatedAds::Install(world);
    AdNetworks& networks = world.State<AdNetworks>();
    Journal journal{world};
    PrimaryRecorder primaryListener{journal};
    TertiaryRecorder tertiaryListener{journal};
    GameObject& receiver = world.CreateObject("AdsManager");

    // The listener is added before Initialize, so it is in place for the first ready message.
    void StartPrimary() {
        networks.primary->AddListener(primaryListener);
        networks.primary->Initialize("1234567", true);
    }
    // Makes an advert with its receiver and a full set of callbacks, but does not load it, so the
    // test chooses the frame from which the load counts. The caller owns the advert; destroying it
    // ends its callbacks. A test may call SetCallbacks again to replace the set made here.
    std::unique_ptr<SecondaryAdvert> Secondary(SecondaryAdvertKind kind) {
        auto advert = kind == SecondaryAdvertKind::RewardedVideo
                          ? networks.secondary->CreateRewardedVideo("rewarded_placement")
                          : networks.secondary->CreateInterstitial("interstitial_placement");
        advert->RegisterWith(receiver);
        SecondaryAdvertCallbacks c;
        c.loaded = [this] { journal.Note("loaded"); };
        c.failedToLoad = [this](const std::string& e) { journal.Note("failedToLoad " + e); };
        c.impression = [this] { journal.Note("impression"); };
        c.rewardValidated = [this] { journal.Note("rewardValidated"); };
        c.rewardNotValidated = [this] { journal.Note("rewardNotValidated"); };
        c.closed = [this] { journal.Note("closed"); };
        c.activityDestroyed = [this] { journal.Note("activityDestroyed"); };
        advert->SetCallbacks(std::move(c));
        return advert;
    }
    void StartTertiary(std::string_view key) {
        networks.tertiary->SetSdkKey(key);
        networks.tertiary->Initialize();
        networks.tertiary->SetEventReceiver("MainMenu", tertiaryListener);
    }
    // Gives the recorded calls in order, without their frames, for comparing whole sequences.
    std::vector<std::string> CallTexts() const {
        std::vector<std::string> out;
        for (const auto& c : ads.calls()) out.push_back(c.text);
        return out;
    }
};

// The advert is shown at frame 60, reported as started at 61, and ends by what the viewer does.
// Watching takes 30 seconds, so it finishes at 60 + 1800 = 1860 and the placement is ready again a
// second later, at 1920. The other viewers leave after 2 seconds, at frame 180, with the next
// ready at 240.
TEST_F(SimulatedNetworks, PrimaryPlacementsLoadASecondAfterInitialiseAndEndByTheViewer) {
    struct Case {
        SimulatedViewer viewer;
        int endFrame;  // frames after the show
        ShowResult result;
    };
    for (const Case c : {Case{SimulatedViewer::Watch, 30 * kFps, ShowResult::Finished},
                         Case{SimulatedViewer::Skip, 2 * kFps, ShowResult::Skipped},
                         Case{SimulatedViewer::Close, 2 * kFps, ShowResult::Skipped},
                         Case{SimulatedViewer::Vanish, 2 * kFps, ShowResult::Failed}}) {
        // A new world for each case starts the frame count at 0, which the fixed numbers below
        // depend on.
        World w;
        SimulatedAds& a = SimulatedAds::Install(w);
        a.settings.viewer = c.viewer;
        Journal j{w};
        PrimaryRecorder listener{j};
        PrimaryVideoNetwork& primary = *w.State<AdNetworks>().primary;
        primary.AddListener(listener);
        primary.Initialize("1234567", true);
        // Initialised at once, but not ready until the load has taken its second.
        EXPECT_TRUE(primary.IsInitialized());
        EXPECT_FALSE(primary.IsReady("rewardedVideo"));
        w.Step(kFps);
        ASSERT_THAT(j.lines, ElementsAre("ready video@60", "ready rewardedVideo@60"));
        ASSERT_TRUE(primary.IsReady("rewardedVideo"));
        EXPECT_TRUE(primary.IsReady());

        j.lines.clear();
        primary.Show("rewardedVideo");
        EXPECT_THAT(j.lines, IsEmpty()) << "nothing is told from inside the call";
        // Showing uses up the placement straight away; it has to load again before another show.
        EXPECT_FALSE(primary.IsReady("rewardedVideo"));
        ASSERT_TRUE(a.onScreen());
        EXPECT_EQ(a.onScreen()->kind, "rewarded video");
        EXPECT_DOUBLE_EQ(a.onScreen()->secondsLeft, 30.0);
        // Two seconds beyond the end leave room for the reload, which takes one.
        w.Step(c.endFrame + 2 * kFps);
        const std::string end = std::to_string(kFps + c.endFrame);
        EXPECT_THAT(j.lines, ElementsAre("started rewardedVideo@61",
                                         "finished rewardedVideo " +
                                             std::to_string(static_cast<int>(c.result)) + "@" + end,
                                         "ready rewardedVideo@" + std::to_string(2 * kFps + c.endFrame)))
            << static_cast<int>(c.viewer);
        EXPECT_FALSE(a.onScreen());
        EXPECT_FALSE(w.gameSuspended());
    }
}

// A placement with nothing to offer stays silent, while a failing one reports each attempt.
// Attempts come at frame 60 and then every 5 seconds: 360, 660 and so on. The first 7 seconds end
// at frame 420 and so contain two errors.
TEST_F(SimulatedNetworks, PrimaryWithNothingStaysUnreadyAndAFailingOneReportsEachAttempt) {
    ads.settings.primary.rewarded = SimulatedAdSupply::None;
    ads.settings.primary.interstitial = SimulatedAdSupply::Fail;
    ads.settings.loadError = "no connection";
    StartPrimary();
    world.Step(7 * kFps);
    EXPECT_THAT(journal.lines,
                ElementsAre("error video: no connection@60", "error video: no connection@360"));
    EXPECT_FALSE(networks.primary->IsReady("rewardedVideo"));
    networks.primary->Show("rewardedVideo");
    EXPECT_FALSE(ads.onScreen()) << "a placement that is not ready is not shown";

    // The network keeps trying: what it has later is found at the next attempt.
    ads.settings.primary.rewarded = SimulatedAdSupply::Ready;
    // Runs from frame 420 to 720 and so passes the attempt at 660, which finds the new supply.
    world.Step(5 * kFps);
    EXPECT_TRUE(networks.primary->IsReady("rewardedVideo"));
}

// Showing before Initialize does nothing, and on an unsupported device Initialize does not take
// effect either. The calls are recorded all the same, so the record tells what was asked for, not
// what worked.
TEST_F(SimulatedNetworks, PrimaryUnsupportedOrUninitialisedIsNeverReady) {
    networks.primary->AddListener(primaryListener);
    networks.primary->Show();
    world.Step(kFps);
    ads.settings.primarySupported = false;
    EXPECT_FALSE(networks.primary->IsSupported());
    networks.primary->Initialize("1234567", false);
    world.Step(3 * kFps);
    EXPECT_FALSE(networks.primary->IsInitialized());
    EXPECT_FALSE(networks.primary->IsReady());
    EXPECT_THAT(journal.lines, IsEmpty());
    EXPECT_THAT(CallTexts(), ElementsAre("primary AddListener", "primary Show video",
                                         "primary Initialize gameId=1234567 test=false"));
}

// Both recorders write to one journal, so a removed listener that still heard would show up as a
// doubled line. It is removed after the show but before the next frame, and so misses even the
// started message. The interstitial runs 5 seconds, from frame 60 to 360, and is ready again at
// 420.
TEST_F(SimulatedNetworks, ARemovedPrimaryListenerHearsNothingMore) {
    StartPrimary();
    PrimaryRecorder other{journal};
    networks.primary->AddListener(other);
    world.Step(kFps);
    journal.lines.clear();
    networks.primary->Show();
    networks.primary->RemoveListener(primaryListener);
    world.Step(6 * kFps);
    EXPECT_THAT(journal.lines, ElementsAre("started video@61", "finished video 2@360", "ready video@420"))
        << "only the listener still registered hears, once each";
}

TEST_F(SimulatedNetworks, SecondaryCallbacksFollowTheKindAndTheViewer) {
    using K = SecondaryAdvertKind;
    using V = SimulatedViewer;
    struct Case {
        K kind;
        V viewer;
        std::vector<std::string> end;  // at the frame the advert leaves the screen
    };
    // Only a watched rewarded video validates the reward, and it does so before closed. Vanishing
    // gives activityDestroyed without closed, so code that waits for closed alone would wait for
    // ever. An interstitial has no reward to tell of.
    const std::vector<Case> cases{
        {K::RewardedVideo, V::Watch, {"rewardValidated", "closed", "activityDestroyed"}},
        {K::RewardedVideo, V::Close, {"closed", "activityDestroyed"}},
        {K::RewardedVideo, V::Skip, {"closed", "activityDestroyed"}},
        {K::RewardedVideo, V::Vanish, {"activityDestroyed"}},
        {K::Interstitial, V::Watch, {"closed", "activityDestroyed"}},
        {K::Interstitial, V::Vanish, {"activityDestroyed"}},
    };
    for (const Case& c : cases) {
        journal.lines.clear();
        ads.settings.viewer = c.viewer;
        auto advert = Secondary(c.kind);
        advert->Load();
        // The world runs on from case to case, so the expected frames are counted from here.
        const auto start = world.frameCount();
        world.Step(kFps);
        advert->Show();
        const bool watched = c.viewer == V::Watch;
        const int length = c.kind == K::RewardedVideo ? 30 : 5;
        // The extra step goes one frame past the end. In the first case start is 0: loaded at 60,
        // impression at 61, the closing lines at 60 + 1800 = 1860, and the next case starts at
        // 1861.
        world.Step((watched ? length : 2) * kFps + 1);
        std::vector<std::string> expected{"loaded@" + std::to_string(start + kFps),
                                          "impression@" + std::to_string(start + kFps + 1)};
        const std::string endFrame = std::to_string(start + kFps + (watched ? length : 2) * kFps);
        for (const auto& e : c.end) expected.push_back(e + "@" + endFrame);
        EXPECT_EQ(journal.lines, expected) << static_cast<int>(c.kind) << "/" << static_cast<int>(c.viewer);
    }
}

// A failing load tells its error after the usual second, while one that finds nothing tells
// nothing at all. Showing an advert before it has loaded, or after a load that brought none, puts
// nothing on the screen.
TEST_F(SimulatedNetworks, SecondaryLoadsThatFailOrFindNothingAndShowsOutOfTurn) {
    ads.settings.secondary.interstitial = SimulatedAdSupply::Fail;
    ads.settings.secondary.rewarded = SimulatedAdSupply::None;
    ads.settings.loadError = "no fill";
    auto interstitial = Secondary(SecondaryAdvertKind::Interstitial);
    auto rewarded = Secondary(SecondaryAdvertKind::RewardedVideo);
    rewarded->Show();
    interstitial->Load();
    rewarded->Load();
    world.Step(3 * kFps);
    interstitial->Show();
    rewarded->Show();
    world.Step(kFps);
    EXPECT_THAT(journal.lines, ElementsAre("failedToLoad no fill@60"));
    EXPECT_FALSE(ads.onScreen());

    ads.settings.secondary.rewarded = SimulatedAdSupply::Ready;
    // This load is asked for at frame 240, after the 3 + 1 seconds above, and is answered at 300,
    // which is 5 * kFps.
    auto again = Secondary(SecondaryAdvertKind::RewardedVideo);
    again->Load();
    again->Load();
    world.Step(kFps);
    again->Show();
    again->Show();
    // One second more than a rewarded video lasts, so a second closing from the repeated show
    // would have been seen.
    world.Step(31 * kFps);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "loaded@" + std::to_string(5 * kFps)),
              1);
    EXPECT_EQ(std::count_if(journal.lines.begin(), journal.lines.end(),
                            [](const std::string& l) { return l.starts_with("closed"); }),
              1)
        << "a second load or show of the same object is ignored";
}

TEST_F(SimulatedNetworks, SecondaryCallbacksNeedALiveReceiverAndALiveAdvert) {
    // No receiver registered: the network answers nobody.
    auto unregistered = networks.secondary->CreateInterstitial("p");
    SecondaryAdvertCallbacks c;
    c.loaded = [this] { journal.Note("loaded"); };
    unregistered->SetCallbacks(c);
    unregistered->Load();

    // The receiver is destroyed before the answer comes.
    GameObject& doomed = world.CreateObject("Doomed");
    auto orphan = Secondary(SecondaryAdvertKind::Interstitial);
    // Registering again replaces the receiver set by Secondary, so this advert depends on the
    // object destroyed below.
    orphan->RegisterWith(doomed);
    orphan->Load();
    world.Destroy(doomed);

    // The advert is destroyed before its answer.
    auto dropped = Secondary(SecondaryAdvertKind::RewardedVideo);
    dropped->Load();
    dropped.reset();
    // Twice the load time, so each of the three answers has come due and been dropped.
    world.Step(2 * kFps);
    EXPECT_THAT(journal.lines, IsEmpty());
}

// The advert is destroyed one second into its 30. The screen is freed and the game resumes, but no
// reward, closed or activityDestroyed follows, even after 40 more seconds.
TEST_F(SimulatedNetworks, AnAdvertDisposedWhileShowingLeavesTheScreenAndOwesNothing) {
    auto advert = Secondary(SecondaryAdvertKind::RewardedVideo);
    advert->Load();
    world.Step(kFps);
    advert->Show();
    world.Step(kFps);
    ASSERT_TRUE(world.gameSuspended());
    advert.reset();
    world.Step(1);
    EXPECT_FALSE(ads.onScreen());
    EXPECT_FALSE(world.gameSuspended());
    world.Step(40 * kFps);
    EXPECT_THAT(journal.lines, ElementsAre("loaded@60", "impression@61"));
}

TEST(SimulatedAdsState, ClearedWhileAnAdvertShowsItLetsTheGameGoOn) {
    World world;
    SimulatedAds& ads = SimulatedAds::Install(world);
    // With no load time the advert is ready after a single step, which keeps the time checked at
    // the end small.
    ads.settings.loadSeconds = 0;
    PrimaryVideoNetwork& primary = *world.State<AdNetworks>().primary;
    primary.Initialize("1", true);
    world.Step(1);
    primary.Show();
    ASSERT_TRUE(world.gameSuspended());
    // Clearing the state while the advert holds the game must release that hold, or the world
    // would stay suspended with nothing left to end it. Two frames have been stepped in all, one
    // before the show and one after the clearing, so the game time is 2/60.
    world.programState().Clear();
    EXPECT_FALSE(world.gameSuspended());
    world.Step(1);
    EXPECT_DOUBLE_EQ(world.time(), 2.0 / kFps) << "the frame ran its game part";
}

// The closing delay counts from the moment the advert leaves the screen. Shown at frame 60 and
// closed by the viewer at 180, it gives the game back at once, but its closing callbacks come 3
// seconds later, at 360. closed is repeated, activityDestroyed is not.
TEST_F(SimulatedNetworks, ClosingCallbacksTwiceOrLateOnRequest) {
    ads.settings.closingRepeats = 2;
    ads.settings.closingDelaySeconds = 3;
    ads.settings.viewer = SimulatedViewer::Close;
    StartPrimary();
    auto advert = Secondary(SecondaryAdvertKind::RewardedVideo);
    advert->Load();
    world.Step(kFps);
    journal.lines.clear();
    advert->Show();
    world.Step(2 * kFps);
    EXPECT_FALSE(world.gameSuspended()) << "the advert has left the screen";
    world.Step(3 * kFps);
    EXPECT_THAT(journal.lines,
                ElementsAre("impression@61", "closed@360", "closed@360", "activityDestroyed@360"));

    journal.lines.clear();
    ads.settings.closingDelaySeconds = 0;
    // The primary network follows the same settings, now without the delay: shown at frame 360,
    // started at 361, finished at 480 and told twice, with the result 1 for skipped.
    networks.primary->Show("rewardedVideo");
    world.Step(2 * kFps + 1);
    EXPECT_THAT(journal.lines, ElementsAre("started rewardedVideo@" + std::to_string(6 * kFps + 1),
                                           "finished rewardedVideo 1@" + std::to_string(8 * kFps),
                                           "finished rewardedVideo 1@" + std::to_string(8 * kFps)));
}

// The advert dies inside its own first closed callback. The repeated closed and the
// activityDestroyed that were due in the same frame must then be dropped, so code that goes
// through the callbacks has to check after each that the advert is still alive.
TEST_F(SimulatedNetworks, DisposingTheAdvertInItsClosedCallbackDropsWhatItStillOwed) {
    ads.settings.closingRepeats = 2;
    std::unique_ptr<SecondaryAdvert> advert = Secondary(SecondaryAdvertKind::Interstitial);
    SecondaryAdvertCallbacks c;
    c.closed = [&] {
        journal.Note("closed");
        advert.reset();
    };
    c.activityDestroyed = [this] { journal.Note("activityDestroyed"); };
    // Replaces the whole set from Secondary, which is why neither loaded nor impression is in the
    // journal.
    advert->SetCallbacks(std::move(c));
    advert->Load();
    world.Step(kFps);
    advert->Show();
    world.Step(6 * kFps);
    EXPECT_THAT(journal.lines, ElementsAre("closed@360"));
}

TEST_F(SimulatedNetworks, OneAdvertOnScreenAtATimeAndTheGameWaitsForIt) {
    ads.settings.interstitialSeconds = 4;
    StartPrimary();
    auto secondary = Secondary(SecondaryAdvertKind::Interstitial);
    secondary->Load();
    world.Step(kFps);
    const double gameTime = world.time();
    networks.primary->Show();
    // Refused, because the primary advert has the screen. The refusal does not use up the load, so
    // the same object can be shown once the screen is free.
    secondary->Show();
    ASSERT_TRUE(ads.onScreen());
    EXPECT_EQ(ads.onScreen()->network, "primary");
    world.Step(kFps);
    // Frames go on being counted while an advert is up, but game time stands still: the advert
    // runs down from 4 to 3 seconds while world.time() stays the same.
    EXPECT_DOUBLE_EQ(world.time(), gameTime) << "no game time while the advert covers the game";
    EXPECT_NEAR(ads.onScreen()->secondsLeft, 3.0, 1e-9);
    world.Step(3 * kFps);
    EXPECT_FALSE(ads.onScreen());
    secondary->Show();
    ASSERT_TRUE(ads.onScreen()) << "the interstitial refused while the screen was taken is still loaded";
    EXPECT_EQ(ads.onScreen()->network, "secondary");
    EXPECT_EQ(ads.onScreen()->placement, "interstitial_placement");
}

// Neither Initialize without a key nor the placeholder key turns the network on, and loads and
// shows made meanwhile are not answered, not even with a failure. A proper key set later still
// works.
TEST_F(SimulatedNetworks, TertiaryNeedsAKeyAndInitialiseAndNeverKeepsTheKey) {
    const std::string key = "k3y-Secret_0123456789";
    world.Step(1);
    // Before a key, and with the placeholder, the network stays off.
    networks.tertiary->Initialize();
    StartTertiary(AdNetworks::kPlaceholderSdkKey);
    networks.tertiary->LoadRewardedInterstitial();
    networks.tertiary->ShowInterstitial();
    world.Step(2 * kFps);
    EXPECT_FALSE(networks.tertiary->IsInitialized());
    EXPECT_THAT(journal.lines, IsEmpty());

    StartTertiary(key);
    EXPECT_TRUE(networks.tertiary->IsInitialized());
    networks.tertiary->SetRewardedVideoUserName("demo_user");
    networks.tertiary->ShowBanner(-10000, -50000);
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_FALSE(world.gameSuspended()) << "a banner leaves the game running";
    // The key must not turn up in the recorded calls or in the log; SetSdkKey is recorded without
    // its argument, unlike the other calls checked below.
    for (const std::string& call : CallTexts()) EXPECT_THAT(call, Not(HasSubstr(key)));
    for (const LogLine& line : world.log().Lines()) EXPECT_THAT(line.text, Not(HasSubstr(key)));
    EXPECT_THAT(CallTexts(), ::testing::Contains("tertiary SetSdkKey"));
    EXPECT_THAT(CallTexts(), ::testing::Contains("tertiary ShowBanner -10000 -50000"));
    EXPECT_THAT(CallTexts(), ::testing::Contains("tertiary SetRewardedVideoUserName demo_user"));
}

// The rewarded kind has to be loaded first, while the interstitial is shown directly. Loaded at 60
// and displayed at 61, the rewarded advert earns its reward and closes at 60 + 1800 = 1860, in
// that order. The interstitial then runs 5 seconds, to 2160.
TEST_F(SimulatedNetworks, TertiaryEventsForEachKindOfAdvert) {
    StartTertiary("k3y");
    networks.tertiary->LoadRewardedInterstitial();
    EXPECT_FALSE(networks.tertiary->IsRewardedInterstitialReady());
    world.Step(kFps);
    EXPECT_TRUE(networks.tertiary->IsRewardedInterstitialReady());
    networks.tertiary->ShowRewardedInterstitial();
    world.Step(30 * kFps);
    networks.tertiary->ShowInterstitial();
    world.Step(5 * kFps);
    EXPECT_THAT(journal.lines, ElementsAre("LOADED@60", "REWARDED_DISPLAYED@61", "REWARD_EARNED@1860",
                                           "REWARDED_CLOSED@1860", "INTERSTITIAL_DISPLAYED@1861",
                                           "INTERSTITIAL_CLOSED@2160"));

    journal.lines.clear();
    ads.settings.tertiary.rewarded = SimulatedAdSupply::Fail;
    ads.settings.tertiary.interstitial = SimulatedAdSupply::Fail;
    networks.tertiary->LoadRewardedInterstitial();
    networks.tertiary->ShowInterstitial();
    world.Step(kFps);
    // Both calls are made at frame 2160. The show fails on the next frame, the load only after its
    // full second, so the answers arrive in the opposite order to the calls.
    EXPECT_THAT(journal.lines, ElementsAre("INTERSTITIAL_FAILED@2161", "LOADFAILED@2220"));

    journal.lines.clear();
    networks.tertiary->RemoveEventReceiver(tertiaryListener);
    ads.settings.tertiary.rewarded = SimulatedAdSupply::Ready;
    networks.tertiary->LoadRewardedInterstitial();
    world.Step(kFps);
    // Without a receiver the load still completes; only the telling stops.
    EXPECT_TRUE(networks.tertiary->IsRewardedInterstitialReady());
    EXPECT_THAT(journal.lines, IsEmpty()) << "a removed receiver hears nothing";
}

TEST_F(SimulatedNetworks, EveryCallIsRecordedWithItsFrame) {
    StartPrimary();
    world.Step(kFps);
    auto advert = networks.secondary->CreateRewardedVideo("rewarded_placement");
    advert->RegisterWith(receiver);
    advert->Load();
    // Shown in the same frame as the secondary load, so that advert is not yet loaded when Show is
    // called on it further down.
    networks.primary->Show("rewardedVideo");
    EXPECT_THAT(CallTexts(), ElementsAre("primary AddListener", "primary Initialize gameId=1234567 test=true",
                                         "secondary CreateRewardedVideo rewarded_placement",
                                         "secondary RegisterWith rewarded_placement AdsManager",
                                         "secondary Load rewarded_placement", "primary Show rewardedVideo"));
    EXPECT_EQ(ads.calls().back().frame, 60u);
    std::vector<std::string> heard;
    // The hook hears only calls made after it is set. This Show cannot succeed, as the advert has
    // not loaded and the primary one has the screen, yet it is still passed to the hook.
    ads.onCall = [&](const SimulatedAds::Call& c) { heard.push_back(c.text); };
    advert->Show();
    EXPECT_THAT(heard, ElementsAre("secondary Show rewarded_placement"));
}

// The primary network was initialised before the replacement, but its ready messages never arrive.
// The secondary advert belongs to the test, not to the network, so its load is still answered at
// frame 60.
TEST_F(SimulatedNetworks, ReplacedNetworksOweNothingAndTheWorldEndsCleanly) {
    StartPrimary();
    auto advert = Secondary(SecondaryAdvertKind::Interstitial);
    advert->Load();
    SimulatedAds::Install(world);  // fresh networks: the old ones' answers die with them
    world.Step(2 * kFps);
    EXPECT_THAT(journal.lines, ElementsAre("loaded@60"))
        << "advert objects outlive the network that made them";
    // By now networks.primary is the new network, which never had this listener; removing it there
    // must do no harm.
    networks.primary->RemoveListener(primaryListener);
}

}  // namespace
}  // namespace overmatch
