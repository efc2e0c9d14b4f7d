#include "session/GameSession.h"

#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/content/ContentPack.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/RawConnection.h"
#include "platform/services/RecordingDevice.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "platform/services/TempDirectory.h"
#include "profile/ProfileServices.h"
#include "session/HostAnalyticsSink.h"
#include "terminal/CommandConsole.h"

#include "RunCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace overmatch {
namespace {

using test::TempDirectory;

TEST(GameSession, EachStepPutsItsPartIntoTheWorldAndTheStartShowsTheFirstFrame) {
    GameSession session({.seed = 7, .frameDuration = 0.1});
    EXPECT_EQ(session.world().frameDuration(), 0.1);
    EXPECT_EQ(session.pack(), nullptr);
    EXPECT_EQ(session.device(), nullptr);
    EXPECT_EQ(session.events(), nullptr);

    std::vector<ContentError> errors;
    ASSERT_TRUE(session.InstallContent(OVERMATCH_SOURCE_DIR "/content", errors));
    ASSERT_NE(session.pack(), nullptr);
    EXPECT_EQ(session.pack()->scenes().front(), "Splash");

    auto store = std::make_shared<MemoryPreferenceStore>();
    session.UseProfile(store);
    EXPECT_EQ(session.world().State<ProfileServices>().store, store);

    TempDirectory dir;
    session.InstallServices(dir / "events.jsonl");
    ASSERT_NE(session.device(), nullptr);
    EXPECT_EQ(&session.world().device(), session.device());
    EXPECT_EQ(session.world().State<AnalyticsServices>().sink.get(), session.events());
    EXPECT_EQ(session.adverts(), &session.world().State<SimulatedAds>());
    EXPECT_NE(session.world().State<AdNetworks>().secondary, nullptr);

    ASSERT_TRUE(session.Start("Smoke"));
    EXPECT_EQ(session.world().scenes().activeSceneName(), "Smoke");
    EXPECT_EQ(session.world().frameCount(), 1u);
    EXPECT_FALSE(session.Start("Nowhere"));
}

TEST(GameSession, SessionsShareAPackOpenedOnceAndAPackThatCannotBePlayedSaysWhy) {
    std::vector<ContentError> errors;
    auto opened = ContentPack::Open(OVERMATCH_SOURCE_DIR "/content", errors);
    ASSERT_TRUE(opened);
    const auto pack = std::make_shared<const ContentPack>(std::move(*opened));
    GameSession first({}), second({});
    ASSERT_TRUE(first.InstallContent(pack, errors));
    ASSERT_TRUE(second.InstallContent(pack, errors));
    ASSERT_TRUE(first.Start("Smoke"));
    ASSERT_TRUE(second.Start("Menus"));
    EXPECT_EQ(first.world().scenes().activeSceneName(), "Smoke");
    EXPECT_EQ(errors.size(), 0u);

    TempDirectory dir;
    GameSession broken({});
    EXPECT_FALSE(broken.InstallContent(dir / "no-pack", errors));
    EXPECT_FALSE(errors.empty());
}

// The shipped content over a SQLite profile that defers its commits, as `play` sets it up.
class DeferringProfile : public ::testing::Test {
protected:
    DeferringProfile() {
        std::vector<ContentError> errors;
        installed = session.InstallContent(OVERMATCH_SOURCE_DIR "/content", errors);
        store->DeferCommits(true);
        session.UseProfile(store);
    }
    void SetUp() override { ASSERT_TRUE(installed); }

    TempDirectory dir;
    GameSession session{{}};
    std::shared_ptr<SqlitePreferenceStore> store =
        std::make_shared<SqlitePreferenceStore>(dir / "profile.db", session.world().log());
    bool installed = false;
};

// The game's writes of a frame reach a profile that defers its commits as one commit at the
// frame's end: the first run's whole profile is the first frame's, a frame that stores nothing
// commits nothing, a write between frames (a host's command) goes with the next frame's, and
// each frame's writes are in the file before the next frame begins.
TEST_F(DeferringProfile, EachFrameStoresWhatTheGameWroteInItAsOneCommit) {
    ASSERT_TRUE(session.Start("Splash"));
    EXPECT_EQ(store->commits(), 1u);
    const auto firstRun = store->Entries();
    ASSERT_TRUE(firstRun.has_value());
    EXPECT_EQ(firstRun->size(), 26u);
    test::RawConnection file(dir / "profile.db");
    EXPECT_EQ(file.Int("SELECT COUNT(*) FROM prefs"), 26);

    session.world().Step(10);
    EXPECT_EQ(store->commits(), 1u);

    PlayerPrefsManager prefs = Prefs(session.world());
    const int far = prefs.GetFAR();
    prefs.SetFAR(far + 1);
    prefs.SetCurrentlySelectedGun(2);
    EXPECT_EQ(file.Int("SELECT value FROM prefs WHERE key = 'FAR'"), far);
    session.world().Step(1);
    EXPECT_EQ(store->commits(), 2u);
    EXPECT_EQ(file.Int("SELECT value FROM prefs WHERE key = 'FAR'"), far + 1);
    EXPECT_EQ(file.Int("SELECT value FROM prefs WHERE key = 'CurrentlySelectedGun'"), 2);
    EXPECT_FALSE(store->writeFailed());
}

// A change made between frames is on disk before the console answers the next command, even
// one that runs no frame: what the player has been shown survives a kill at the prompt.
TEST_F(DeferringProfile, TheConsoleCommitsWhatWasStoredBetweenFramesBeforeItAnswers) {
    ASSERT_TRUE(session.Start("Splash"));
    std::ostringstream out;
    CommandConsole console(session.world(), out, false, nullptr);

    PlayerPrefsManager prefs = Prefs(session.world());
    prefs.SetFAR(prefs.GetFAR() + 5);
    const auto frame = session.world().frameCount();
    EXPECT_EQ(test::RunCommand(console, "scene"), "");
    EXPECT_EQ(session.world().frameCount(), frame);
    test::RawConnection file(dir / "profile.db");
    EXPECT_EQ(file.Int("SELECT value FROM prefs WHERE key = 'FAR'"), prefs.GetFAR());
}

}  // namespace
}  // namespace overmatch
