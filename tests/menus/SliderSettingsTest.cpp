// The zoom slider: its minimum follows the selected gun when it shows, it returns to no zoom
// (its maximum) when hidden, and shouldZoom says whether it is pulled away from there.

#include "menus/SliderSettings.h"

#include "platform/engine/core/World.h"
#include "platform/engine/events/Binding.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace overmatch {
namespace {

class SliderSettingsTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    GameObject* zoom = nullptr;
    Slider* slider = nullptr;
    SliderSettings* settings = nullptr;

    void SetUp() override {
        world.State<ProfileServices>().store = store;
        zoom = &world.CreateObject("Zoom");
        zoom->SetActive(false);
        slider = &zoom->AddComponent<Slider>();
        slider->SetMaxValue(10);
        slider->SetMinValue(0.5f);
        slider->SetValue(10);
        settings = &zoom->AddComponent<SliderSettings>();
        settings->slider = slider;
        slider->onValueChanged.bindings().Add(
            Binding::Call(*settings, *settings->kind().FindHandler("OnChangeFunction")));
    }
};

TEST_F(SliderSettingsTest, TheMinimumFollowsTheSelectedGun) {
    struct Case {
        int gun;
        float minimum;
    };
    // Guns beyond the four with a zoom keep the authored minimum.
    for (const Case& c : {Case{0, 6}, Case{1, 2}, Case{2, 8}, Case{3, 1}, Case{7, 0.5f}, Case{-1, 0.5f}}) {
        SCOPED_TRACE(c.gun);
        slider->SetMinValue(0.5f);
        PlayerPrefsManager(*store).SetCurrentlySelectedGun(c.gun);
        zoom->SetActive(true);
        EXPECT_FLOAT_EQ(slider->minValue(), c.minimum);
        EXPECT_FLOAT_EQ(slider->maxValue(), 10);
        zoom->SetActive(false);
    }
}

TEST_F(SliderSettingsTest, HidingTheSliderWhileZoomedReturnsItToNoZoom) {
    PlayerPrefsManager(*store).SetCurrentlySelectedGun(1);
    zoom->SetActive(true);
    ASSERT_TRUE(slider->PlayerSetValue(4));
    EXPECT_TRUE(settings->shouldZoom);
    ASSERT_TRUE(slider->PlayerSetValue(10));
    EXPECT_FALSE(settings->shouldZoom);
    ASSERT_TRUE(slider->PlayerSetValue(3));

    zoom->SetActive(false);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    zoom->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

}  // namespace
}  // namespace overmatch
