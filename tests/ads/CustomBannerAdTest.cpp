// The promotional banner: one random panel at a time from the world's seeded source, and a
// download press that reports the shown banner's name, opens the store page and re-picks.

#include "ads/AnalyticsEvents.h"
#include "ads/CustomBannerAd.h"
#include "platform/engine/core/World.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "platform/services/RecordingDevice.h"
#include "profile/CatalogueServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CustomBannerAdTest : public ::testing::Test {
protected:
    // The fixed seed makes the random picks the same in each run, so the loops below cannot pass
    // one time and fail the next.
    World world{7};
    std::shared_ptr<MemoryAnalyticsSink> events = std::make_shared<MemoryAnalyticsSink>();
    // The world owns the device once it is handed over; this pointer only borrows it, to read the
    // recorded calls.
    RecordingDevice* device = nullptr;

    void SetUp() override {
        auto recording = std::make_unique<RecordingDevice>();
        // The address has to be taken before the move, which leaves `recording` empty.
        device = recording.get();
        world.SetDevice(std::move(recording));
        auto data = std::make_shared<GameData>();
        data->storeAddress = "https://store.test";
        world.State<CatalogueServices>().gameData = data;
        world.State<AnalyticsServices>().sink = events;
        // Events pass through a live hook on their way to the sink, so the sink alone would
        // receive nothing.
        world.CreateObject("Analytics").AddComponent<AnalyticsEvents>();
    }

    // A banner area with `panels` panels (all authored active) and these names; it shows a
    // panel as it is activated.
    CustomBannerAd& Banner(int panels, std::vector<std::string> names) {
        // The area is built detached so that its component does not wake before its names and
        // panels are in place. Attaching it at the end activates it and makes the first pick;
        // attached earlier, it would pick from an empty list.
        GameObject& root = world.CreateDetached("Banner");
        CustomBannerAd& banner = root.AddComponent<CustomBannerAd>();
        banner.adsName = std::move(names);
        for (int i = 0; i < panels; ++i) {
            banner.ads.push_back(&world.CreateDetached("Panel" + std::to_string(i), &root));
        }
        world.AttachToScene(root);
        return banner;
    }
    // Returns indices, not a count, so that one comparison with `_value` checks both that a single
    // panel is active and that it is the chosen one.
    std::vector<int> ActivePanels(const CustomBannerAd& banner) {
        std::vector<int> active;
        for (std::size_t i = 0; i < banner.ads.size(); ++i) {
            if (banner.ads[i]->activeSelf()) active.push_back(static_cast<int>(i));
        }
        return active;
    }
};

TEST_F(CustomBannerAdTest, ExactlyTheChosenPanelShowsAtEachActivationAndEveryPanelComesUp) {
    CustomBannerAd& banner = Banner(3, {"Sniper", "Racing", "Zombie"});
    std::set<int> seen;
    // Sixty rounds leave ample room for all three panels: if picks are even, the chance that one
    // is missed is about 3 × (2/3)^60, far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        ASSERT_THAT(ActivePanels(banner), ElementsAre(banner._value));
        seen.insert(banner._value);
        // Switching the area off and on again counts as a new activation, so each round checks a
        // fresh pick. The panels of the earlier pick must have been hidden by then.
        banner.gameObject().SetActive(false);
        banner.gameObject().SetActive(true);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(CustomBannerAdTest, ADownloadReportsTheShownBannerOpensItsStorePageAndPicksAgain) {
    CustomBannerAd& banner = Banner(3, {"Sniper", "Racing", "Zombie"});
    std::vector<std::string> expected;
    std::vector<std::string> opened;
    for (int i = 0; i < 8; ++i) {
        // The name must be read before the press, because the press picks again and changes
        // `_value`. Read afterwards, it would be the name of the next banner.
        expected.push_back("CustomAds_" + banner.adsName[static_cast<std::size_t>(banner._value)]);
        banner.DownloadButton("com.maker.game" + std::to_string(i));
        opened.push_back("open https://store.test/store/apps/details?id=com.maker.game" + std::to_string(i));
        // The new pick must also swap the visible panel, not just the number.
        ASSERT_THAT(ActivePanels(banner), ElementsAre(banner._value));
    }
    EXPECT_EQ(events->events(), expected);
    EXPECT_EQ(device->calls(), opened);

    // The same seed picks the same banners.
    World again{7};
    GameObject& root = again.CreateDetached("Banner");
    CustomBannerAd& copy = root.AddComponent<CustomBannerAd>();
    // The copy needs the same number of panels, since the range of a draw affects its result.
    for (int i = 0; i < 3; ++i) copy.ads.push_back(&again.CreateDetached("Panel" + std::to_string(i), &root));
    again.State<CatalogueServices>().gameData = world.State<CatalogueServices>().gameData;
    std::vector<std::string> picked;
    again.AttachToScene(root);
    // The copy has no names of its own and its world has no analytics sink, so its picks are
    // turned into event names through the first banner's list. Equal lists then mean equal picks:
    // `expected` was built the same way from the first world.
    for (int i = 0; i < 8; ++i) {
        picked.push_back("CustomAds_" + banner.adsName[static_cast<std::size_t>(copy._value)]);
        copy.DownloadButton("x");
    }
    EXPECT_EQ(picked, expected);
}

TEST_F(CustomBannerAdTest, AnAppIdCannotChangeTheStoreAddress) {
    CustomBannerAd& banner = Banner(1, {"Sniper"});
    // The id is percent-encoded: & becomes %26, = becomes %3D, / becomes %2F and a space becomes
    // %20, while dots stay. The whole text therefore remains the value of the one `id` parameter
    // and adds neither a second parameter nor a path step.
    banner.DownloadButton("evil&id=other/../x y");
    EXPECT_THAT(device->calls(),
                ElementsAre("open https://store.test/store/apps/details?id=evil%26id%3Dother%2F..%2Fx%20y"));
}

TEST_F(CustomBannerAdTest, WithoutPanelsNothingShowsAndTheButtonOnlyOpensTheStore) {
    CustomBannerAd& banner = Banner(0, {"Sniper"});
    // -1 stands for no panel chosen. It must not be used as an index, even though the list of
    // names has an entry here.
    EXPECT_EQ(banner._value, -1);
    banner.DownloadButton("com.maker.game");
    EXPECT_THAT(events->events(), IsEmpty());
    EXPECT_THAT(device->calls(), ElementsAre("open https://store.test/store/apps/details?id=com.maker.game"));
}

TEST_F(CustomBannerAdTest, APanelWithoutANameSkipsTheEventWithALogLineButStillOpensTheStore) {
    // Two panels share one name, so index 0 has a name and index 1 lies past the end of the list.
    CustomBannerAd& banner = Banner(2, {"Sniper"});
    int unnamed = 0;
    for (int i = 0; i < 20; ++i) {
        // Read before the press for the same reason as the name above: the press re-picks, and the
        // event concerns the banner that was on show.
        const bool named = banner._value == 0;
        if (!named) ++unnamed;
        const std::size_t before = events->events().size();
        banner.DownloadButton("com.maker.game");
        EXPECT_EQ(events->events().size(), before + (named ? 1u : 0u));
    }
    // Guards the test itself: had panel 1 never come up in twenty presses, the unnamed case would
    // not have been tried at all.
    ASSERT_GT(unnamed, 0);
    EXPECT_TRUE(world.log().Contains("banner 1 has no name"));
    // Each of the twenty presses opens the store, whether or not it reported an event.
    EXPECT_EQ(device->calls().size(), 20u);
}

}  // namespace
}  // namespace overmatch
