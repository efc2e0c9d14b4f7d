/*
 * Checks which addresses the recording device agrees to open and what it logs, by running a table
 * of addresses through one device and then reading its call list.
 */
#include "platform/services/RecordingDevice.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

TEST(RecordingDevice, OpensOnlyAllowedSchemesAndRecordsEveryCall) {
    RecordingDevice device("com.example.game");
    device.AllowScheme("market");
    struct Case {
        const char* address;
        bool opens;
    };
    // http and https open without being allowed first, whatever their case; market opens because
    // of the AllowScheme call. A space or newline refuses even an https address.
    const Case cases[] = {
        {"https://example.com/store/apps/details?id=com.example.game", true},
        {"HTTP://example.com", true},
        {"market://details?id=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n;rm -rf", false},
        {"no-scheme", false},
    };
    for (const auto& c : cases) EXPECT_EQ(device.OpenURL(c.address), c.opens) << c.address;
    device.Vibrate();
    device.Quit();
    EXPECT_EQ(device.calls().front(), "open https://example.com/store/apps/details?id=com.example.game");
    EXPECT_EQ(device.calls()[3], "refused file:///etc/passwd");
    // The eight addresses fill entries 0 to 7, refusals included, so a new case shifts this index.
    EXPECT_EQ(device.calls()[8], "vibrate");
    EXPECT_TRUE(device.quitRequested());
    EXPECT_EQ(device.applicationIdentifier(), "com.example.game");
}

}  // namespace
}  // namespace overmatch
