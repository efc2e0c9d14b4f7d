// Store and social addresses: ids go into the query percent-encoded, so no id can change the
// page or add parameters, and pages open only through the device service.

#include "profile/StorePages.h"

#include "platform/engine/core/World.h"
#include "platform/services/RecordingDevice.h"
#include "profile/CatalogueServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

TEST(StorePages, IdsArePercentEncodedIntoTheQuery) {
    GameData data;
    // Ends in a slash, while the next test's address has none; both must give a single slash
    // before "store/apps".
    data.storeAddress = "https://store.test/";
    data.developerName = "Maker & Sons";
    struct Case {
        std::string_view id, address;
    };
    // Reserved characters are escaped, so "&c=d" stays part of the id instead of starting a second
    // parameter. Escaping works on UTF-8 bytes: "ü" is two bytes and becomes %C3%BC, while "~",
    // "_" and "-" pass through. An empty id still yields a complete address with nothing after
    // "id=".
    const Case cases[] = {
        {"com.maker.game", "https://store.test/store/apps/details?id=com.maker.game"},
        {"a b&c=d#e/f?g", "https://store.test/store/apps/details?id=a%20b%26c%3Dd%23e%2Ff%3Fg"},
        {"ünï~_-", "https://store.test/store/apps/details?id=%C3%BCn%C3%AF~_-"},
        {"", "https://store.test/store/apps/details?id="},
    };
    for (const Case& c : cases) EXPECT_EQ(AppDetailsAddress(data, c.id), c.address) << c.id;
    EXPECT_EQ(DeveloperPageAddress(data), "https://store.test/store/apps/developer?id=Maker%20%26%20Sons");
}

TEST(StorePages, PagesOpenThroughTheDeviceAndARefusalIsReported) {
    World world;
    auto device = std::make_unique<RecordingDevice>();
    // Taken before the move, since the world owns the device afterwards; the reference is good
    // only while the world keeps that device.
    RecordingDevice& recorded = *device;
    world.SetDevice(std::move(device));
    EXPECT_FALSE(OpenAppDetailsPage(world, "com.maker.game")) << "no catalogue is loaded";

    auto data = std::make_shared<GameData>();
    data->storeAddress = "https://store.test";
    data->developerName = "maker";
    data->socialPage = "javascript:alert(1)";
    world.State<CatalogueServices>().gameData = data;
    EXPECT_TRUE(OpenAppDetailsPage(world, "com.maker.game"));
    EXPECT_TRUE(OpenDeveloperPage(world));
    EXPECT_FALSE(OpenSocialPage(world));
    // The list must match in full and in order, so it also proves that the first call, made
    // without a catalogue, never reached the device.
    EXPECT_THAT(recorded.calls(), ElementsAre("open https://store.test/store/apps/details?id=com.maker.game",
                                              "open https://store.test/store/apps/developer?id=maker",
                                              "refused javascript:alert(1)"));
}

}  // namespace
}  // namespace overmatch
