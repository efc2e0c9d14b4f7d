// The in-level sensitivity and view-distance sliders: loaded from the profile when the panel
// opens, and a player's move stored and applied at once to the player's input and the main
// camera. A panel may leave either slider out.

#include "menus/SlidersScript.h"

#include "platform/engine/core/World.h"
#include "platform/engine/events/Binding.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/kit/PlayerInput.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace overmatch {
namespace {

// SetUp leaves the panel closed and without sliders. Each test adds the sliders it needs and then
// activates the panel, because opening is the moment the stored values are loaded and applied.
class SlidersScriptTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    PlayerInput* input = nullptr;
    Camera* camera = nullptr;
    GameObject* panel = nullptr;
    SlidersScript* sliders = nullptr;

    void SetUp() override {
        world.State<ProfileServices>().store = store;
        // Both stored values differ from what an untouched player input (1) and camera (1000)
        // hold, so a test can tell whether they were applied.
        prefs().SetSensitivity(1.3f);
        prefs().SetFAR(60);

        input = &world.CreateObject("Player").AddComponent<PlayerInput>();
        GameObject& cameraObject = world.CreateObject("Camera");
        // The tag makes this the main camera, the one whose far plane the view distance sets.
        cameraObject.SetTag(std::string(Camera::kMainCameraTag));
        camera = &cameraObject.AddComponent<Camera>();

        panel = &world.CreateObject("Settings");
        // Closed before the script is added, so nothing is loaded until a test has put its sliders
        // in place.
        panel->SetActive(false);
        sliders = &panel->AddComponent<SlidersScript>();
        AudioSource& tick = panel->AddComponent<AudioSource>();
        tick.clip = "tick";
        tick.playOnAwake = false;
        sliders->source = &tick;
    }

    PlayerPrefsManager prefs() { return PlayerPrefsManager(*store); }

    // The handler is bound after the range is set, so adjusting the range cannot reach the script
    // and store a value. The handler name must be one that SlidersScript registers.
    Slider& AddSlider(const char* name, float min, float max, const char* handler) {
        Slider& s = world.CreateObject(name, panel).AddComponent<Slider>();
        s.SetMinValue(min);
        s.SetMaxValue(max);
        s.onValueChanged.bindings().Add(Binding::Call(*sliders, *sliders->kind().FindHandler(handler)));
        return s;
    }
    Slider& AddSensitivity() {
        // The assignment fills the script's field and its result is dereferenced, so the test gets
        // the very slider the script uses.
        return *(sliders->sensitivitySlider = &AddSlider("Sensitivity", 0.1f, 5, "OnChangeSensitivity"));
    }
    Slider& AddFar() { return *(sliders->farSlider = &AddSlider("ViewDistance", 20, 200, "OnChangeFOV")); }

    // Counts the audible ticks since the last call, then empties the whole record, other sounds
    // included. That is why a test can expect exactly 1 after each move.
    int Ticks() {
        int ticks = 0;
        for (const AudioRecord::Entry& e : world.State<AudioRecord>().entries) {
            if (e.clip == "tick" && e.action == AudioAction::Play && e.audible) ++ticks;
        }
        world.State<AudioRecord>().entries.clear();
        return ticks;
    }
};

TEST_F(SlidersScriptTest, OpeningThePanelLoadsAndAppliesTheStoredValues) {
    Slider& sensitivity = AddSensitivity();
    Slider& far = AddFar();
    // Stored after the sliders are added and unlike the values from SetUp, which shows that the
    // profile is read on opening.
    prefs().SetSensitivity(2.4f);
    prefs().SetFAR(85);
    panel->SetActive(true);

    EXPECT_FLOAT_EQ(sensitivity.value(), 2.4f);
    EXPECT_FLOAT_EQ(sliders->sensitivityValue, 2.4f);
    EXPECT_FLOAT_EQ(input->horizontalTurnSpeed, 2.4f);
    // The vertical speed is half the sensitivity: 2.4 gives 1.2.
    EXPECT_FLOAT_EQ(input->verticalTurnSpeed, 1.2f);
    EXPECT_FLOAT_EQ(far.value(), 85);
    EXPECT_FLOAT_EQ(sliders->farValue, 85);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 85);
    // Loading is not a move: nothing sounds and nothing is stored.
    EXPECT_EQ(Ticks(), 0);
    EXPECT_FLOAT_EQ(prefs().GetSensitivity(), 2.4f);
}

TEST_F(SlidersScriptTest, AViewDistanceIsStoredAsTheNearestWholeNumberWithHalvesToEven) {
    Slider& far = AddFar();
    panel->SetActive(true);
    struct Case {
        float moved;
        int stored;
    };
    // Halves go to the even neighbour: 59.5 and 60.5 both give 60, and 61.5 gives 62. Rounding
    // halves up would turn 60.5 into 61 and 20.5 into 21, so those two cases tell the rules apart.
    for (const Case& c : {Case{59.6f, 60}, Case{59.5f, 60}, Case{60.5f, 60}, Case{61.5f, 62}, Case{60.4f, 60},
                          Case{20.5f, 20}, Case{199.5f, 200}}) {
        SCOPED_TRACE(c.moved);
        ASSERT_TRUE(far.PlayerSetValue(c.moved));
        EXPECT_EQ(prefs().GetFAR(), c.stored);
        // The camera gets the rounded number, not the raw slider position, so the view matches
        // what the next opening will load.
        EXPECT_FLOAT_EQ(camera->farClipPlane, static_cast<float>(c.stored));
        EXPECT_EQ(Ticks(), 1);
    }
}

TEST_F(SlidersScriptTest, RoundingStaysWithinTheStoredNumber) {
    // Below zero the rule is the same: -2.5 goes to -2 and -3.5 to -4, the even neighbours.
    EXPECT_EQ(SlidersScript::RoundFar(-2.5f), -2);
    EXPECT_EQ(SlidersScript::RoundFar(-3.5f), -4);
    // Converting a float outside the range of int is undefined in C++, so such values, infinity
    // included, are expected to end at the nearest limit.
    EXPECT_EQ(SlidersScript::RoundFar(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(SlidersScript::RoundFar(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(SlidersScript::RoundFar(std::numeric_limits<float>::infinity()),
              std::numeric_limits<int>::max());
}

TEST_F(SlidersScriptTest, ASensitivityMoveIsStoredAndTurnsThePlayerAtItAndHalfOfItUpAndDown) {
    Slider& sensitivity = AddSensitivity();
    panel->SetActive(true);
    ASSERT_TRUE(sensitivity.PlayerSetValue(3.2f));
    EXPECT_FLOAT_EQ(prefs().GetSensitivity(), 3.2f);
    EXPECT_FLOAT_EQ(input->horizontalTurnSpeed, 3.2f);
    EXPECT_FLOAT_EQ(input->verticalTurnSpeed, 1.6f);
    EXPECT_EQ(Ticks(), 1);
    // The value last loaded stays what the panel opened with.
    EXPECT_FLOAT_EQ(sliders->sensitivityValue, 1.3f);
}

TEST_F(SlidersScriptTest, AnEmptySliderIsSkippedAndTheOtherStillWorks) {
    // Neither slider: opening the panel touches nothing.
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(input->horizontalTurnSpeed, 1);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 1000);
    // Called directly, as no slider exists to call them. With an empty field each must leave the
    // profile alone and make no sound.
    sliders->OnChangeSensitivity();
    sliders->OnChangeFOV();
    EXPECT_FLOAT_EQ(prefs().GetSensitivity(), 1.3f);
    EXPECT_EQ(prefs().GetFAR(), 60);
    EXPECT_EQ(Ticks(), 0);

    // Only the view distance: the sensitivity stays as it was.
    panel->SetActive(false);
    // Added while the panel is closed, so the next opening finds the slider and applies the stored
    // 60.
    AddFar();
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(input->horizontalTurnSpeed, 1);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 60);
}

TEST_F(SlidersScriptTest, WithoutAPlayerOrACameraTheSlidersStillLoadAndStore) {
    world.Destroy(input->gameObject());
    world.Destroy(camera->gameObject());
    // The step lets the destruction take effect before the panel opens. The fixture's input and
    // camera pointers must not be used from here on.
    world.Step();
    Slider& sensitivity = AddSensitivity();
    Slider& far = AddFar();
    // The tick source is taken away too, so a move has neither a target to apply to nor a sound to
    // play, and storing must not depend on either.
    sliders->source = nullptr;
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(sensitivity.value(), 1.3f);
    EXPECT_FLOAT_EQ(far.value(), 60);
    far.PlayerSetValue(100);
    sensitivity.PlayerSetValue(0.5f);
    EXPECT_EQ(prefs().GetFAR(), 100);
    EXPECT_FLOAT_EQ(prefs().GetSensitivity(), 0.5f);
}

}  // namespace
}  // namespace overmatch
