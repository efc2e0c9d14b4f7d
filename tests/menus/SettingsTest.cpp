// The menu's settings panel: toggles shown from the profile when it opens, the player's
// changes stored and applied, sound and music switching whole audio objects, and the quality
// change behind its short loading overlay.

#include "menus/Settings.h"

#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "platform/engine/events/Binding.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace overmatch {
namespace {

// The nine toggles in field order: sound, music, colour, quality low/mid/high, resolution
// low/med/high.
using ToggleStates = std::array<bool, 9>;

// Authored so that a group left untouched is told apart from every group the profile can
// produce: two of three on.
constexpr ToggleStates kAuthored{false, false, true, false, true, true, true, false, true};

// A menu with its click and music sources and the settings panel, built inactive as the menu
// authors it; Open() shows it. Quality toggles are bound with their levels and resolution
// toggles with their values, as the menu's content binds them.
class SettingsScene {
public:
    World world;
    std::shared_ptr<MemoryPreferenceStore> store;
    Settings* settings = nullptr;
    GameObject* panel = nullptr;

    explicit SettingsScene(std::shared_ptr<MemoryPreferenceStore> profile) : store(std::move(profile)) {
        world.State<ProfileServices>().store = store;
        GameObject& audio = world.CreateObject("Audio");
        AudioSource& click = world.CreateObject("Click", &audio).AddComponent<AudioSource>();
        click.clip = "click";
        click.playOnAwake = false;
        AudioSource& music = world.CreateObject("Music", &audio).AddComponent<AudioSource>();
        music.clip = "theme";
        music.playOnAwake = false;

        panel = &world.CreateObject("Settings");
        panel->SetActive(false);
        settings = &panel->AddComponent<Settings>();
        settings->buttonAudioSource = &click;
        settings->bgMusicAudioSource = &music;
        GameObject& overlay = world.CreateObject("DummyLoading", panel);
        overlay.SetActive(false);
        settings->dummyLoading = &overlay;

        settings->AmbientSound = &AddToggle("Sound", kAuthored[0]);
        settings->AmbientMusic = &AddToggle("Music", kAuthored[1]);
        settings->amplifyColor = &AddToggle("Color", kAuthored[2]);
        settings->lowQualityToggle = &AddToggle("LowQuality", kAuthored[3]);
        settings->midQualityToggle = &AddToggle("MidQuality", kAuthored[4]);
        settings->highQualityToggle = &AddToggle("HighQuality", kAuthored[5]);
        settings->lowResToggle = &AddToggle("LowRes", kAuthored[6]);
        settings->medResToggle = &AddToggle("MedRes", kAuthored[7]);
        settings->highResToggle = &AddToggle("HighRes", kAuthored[8]);

        Bind(*settings->AmbientSound, "Set_AmbientSound");
        Bind(*settings->AmbientMusic, "Set_AmbientMusic");
        Bind(*settings->amplifyColor, "Set_AmplifyColor");
        Bind(*settings->lowQualityToggle, "SetQualityLevel", 0);
        Bind(*settings->midQualityToggle, "SetQualityLevel", 3);
        Bind(*settings->highQualityToggle, "SetQualityLevel", 5);
        Bind(*settings->lowResToggle, "SetResolution", 506);
        Bind(*settings->medResToggle, "SetResolution", 720);
        Bind(*settings->highResToggle, "SetResolution", 1080);
    }

    PlayerPrefsManager prefs() { return PlayerPrefsManager(*store); }
    void Open() { panel->SetActive(true); }

    ToggleStates States() const {
        return {settings->AmbientSound->isOn(),     settings->AmbientMusic->isOn(),
                settings->amplifyColor->isOn(),     settings->lowQualityToggle->isOn(),
                settings->midQualityToggle->isOn(), settings->highQualityToggle->isOn(),
                settings->lowResToggle->isOn(),     settings->medResToggle->isOn(),
                settings->highResToggle->isOn()};
    }

    bool Active(const char* path) { return world.Find(path)->activeSelf(); }

    // Clicks a player would have heard since the last call.
    int AudibleClicks() {
        int clicks = 0;
        for (const AudioRecord::Entry& e : world.State<AudioRecord>().entries) {
            if (e.source == "Audio/Click" && e.action == AudioAction::Play && e.audible) ++clicks;
        }
        world.State<AudioRecord>().entries.clear();
        return clicks;
    }

private:
    Toggle& AddToggle(const char* name, bool authored) {
        Toggle& t = world.CreateObject(name, panel).AddComponent<Toggle>();
        t.SetIsOn(authored);
        return t;
    }

    void Bind(Toggle& toggle, const char* handler, BindingArgument argument = {}) {
        toggle.onValueChanged.bindings().Add(
            Binding::Call(*settings, *settings->kind().FindHandler(handler), std::move(argument)));
    }
};

class SettingsTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    SettingsScene scene{store};

    // As the start-up writes a new profile: sound and music on, quality low; no colour effect
    // and no resolution.
    void SetUp() override {
        scene.prefs().SetAmbientSound(3);
        scene.prefs().SetAmbientMusic(3);
        scene.prefs().SetQuality(0);
    }
};

TEST_F(SettingsTest, TogglesShowTheStoredValuesWhenThePanelOpens) {
    struct Case {
        const char* what;
        int sound, music, color;
        std::optional<int> quality, resolution;  // nullopt: never stored
        ToggleStates expected;
    };
    // Expected: sound, music, colour | quality low, mid, high | resolution low, med, high.
    // clang-format off
    const Case cases[] = {
        // A first run leaves the resolution group untouched: nothing was ever chosen.
        {"first run",  3, 3, 0, 0,  {},   {true,  true,  false, true,  false, false, true,  false, true}},
        {"quality 2",  3, 3, 0, 2,  {},   {true,  true,  false, false, true,  true,  true,  false, true}},
        {"mid, 506",   0, 3, 3, 3,  506,  {false, true,  true,  false, true,  false, true,  false, false}},
        {"high, 720",  3, 0, 0, 5,  720,  {true,  false, false, false, false, true,  false, true,  false}},
        {"low, 1080",  3, 3, 3, 0,  1080, {true,  true,  true,  true,  false, false, false, false, true}},
        // 540 is a screen height the panel never stores.
        {"540",        3, 3, 0, 0,  540,  {true,  true,  false, true,  false, false, true,  false, true}},
        // Flags other than 3 read as off.
        {"flags of 1", 1, 1, 1, 0,  {},   {false, false, false, true,  false, false, true,  false, true}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto profile = std::make_shared<MemoryPreferenceStore>();
        SettingsScene menu(profile);
        menu.prefs().SetAmbientSound(c.sound);
        menu.prefs().SetAmbientMusic(c.music);
        menu.prefs().SetAmbientColor(c.color);
        if (c.quality) menu.prefs().SetQuality(*c.quality);
        if (c.resolution) menu.prefs().SetResolution(*c.resolution);
        menu.Open();
        EXPECT_EQ(menu.States(), c.expected);
        EXPECT_EQ(menu.Active("Audio/Click"), c.sound == 3);
        EXPECT_EQ(menu.Active("Audio/Music"), c.music == 3);
        // Showing the profile stores nothing and clicks nothing.
        EXPECT_EQ(menu.prefs().GetQuality(), c.quality.value_or(0));
        EXPECT_EQ(menu.prefs().GetResolution(), c.resolution.value_or(0));
        EXPECT_EQ(menu.AudibleClicks(), 0);
    }
}

TEST_F(SettingsTest, TurningTheSoundOffHidesTheClickAndMakesNoClick) {
    scene.Open();
    ASSERT_TRUE(scene.Active("Audio/Click"));

    ASSERT_TRUE(scene.settings->AmbientSound->PlayerSet(false));
    EXPECT_EQ(scene.prefs().GetAmbientSound(), 0);
    EXPECT_FALSE(scene.Active("Audio/Click"));
    EXPECT_EQ(scene.AudibleClicks(), 0);
    // Other controls of the panel are silent too while the sound is off.
    scene.settings->amplifyColor->PlayerSet(true);
    EXPECT_EQ(scene.prefs().GetAmbientColor(), 3);
    EXPECT_EQ(scene.AudibleClicks(), 0);

    ASSERT_TRUE(scene.settings->AmbientSound->PlayerSet(true));
    EXPECT_EQ(scene.prefs().GetAmbientSound(), 3);
    EXPECT_TRUE(scene.Active("Audio/Click"));
    EXPECT_EQ(scene.AudibleClicks(), 1);
    scene.settings->amplifyColor->PlayerSet(false);
    EXPECT_EQ(scene.prefs().GetAmbientColor(), 0);
    EXPECT_EQ(scene.AudibleClicks(), 1);
}

TEST_F(SettingsTest, TurningTheMusicOffHidesTheMusicAndClicks) {
    scene.Open();
    ASSERT_TRUE(scene.Active("Audio/Music"));
    scene.settings->AmbientMusic->PlayerSet(false);
    EXPECT_EQ(scene.prefs().GetAmbientMusic(), 0);
    EXPECT_FALSE(scene.Active("Audio/Music"));
    EXPECT_TRUE(scene.Active("Audio/Click"));
    EXPECT_EQ(scene.AudibleClicks(), 1);

    // Reopened later, the panel shows and applies what was stored.
    scene.panel->SetActive(false);
    scene.Open();
    EXPECT_FALSE(scene.settings->AmbientMusic->isOn());
    EXPECT_FALSE(scene.Active("Audio/Music"));
}

TEST_F(SettingsTest, AQualityChangeIsStoredAndSetBehindTheLoadingOverlayForOneAndAHalfSeconds) {
    scene.Open();
    scene.settings->midQualityToggle->PlayerSet(true);
    EXPECT_EQ(scene.prefs().GetQuality(), 3);
    EXPECT_EQ(scene.world.device().qualityLevel(), 3);
    EXPECT_EQ(scene.AudibleClicks(), 1);
    EXPECT_TRUE(scene.Active("Settings/DummyLoading"));

    scene.world.Advance(1.4);
    EXPECT_TRUE(scene.Active("Settings/DummyLoading"));
    scene.world.Advance(0.15);
    EXPECT_FALSE(scene.Active("Settings/DummyLoading"));

    scene.settings->highQualityToggle->PlayerSet(true);
    EXPECT_EQ(scene.prefs().GetQuality(), 5);
    EXPECT_EQ(scene.world.device().qualityLevel(), 5);
}

TEST_F(SettingsTest, TheOverlayHidesEvenWhenThePanelClosesMeanwhile) {
    scene.Open();
    scene.settings->SetQualityLevel(5);
    scene.panel->SetActive(false);
    scene.world.Advance(1.6);
    EXPECT_FALSE(scene.Active("Settings/DummyLoading"));
}

TEST_F(SettingsTest, AResolutionIsStoredWithAClick) {
    scene.Open();
    struct Case {
        Toggle* toggle;
        int stored;
    };
    for (const Case& c :
         {Case{scene.settings->highResToggle.Get(), 1080}, Case{scene.settings->medResToggle.Get(), 720},
          Case{scene.settings->lowResToggle.Get(), 506}}) {
        SCOPED_TRACE(c.stored);
        c.toggle->SetIsOn(false);
        c.toggle->PlayerSet(true);
        EXPECT_EQ(scene.prefs().GetResolution(), c.stored);
        EXPECT_EQ(scene.AudibleClicks(), 1);
    }
    // Quality is not touched by a resolution.
    EXPECT_EQ(scene.world.device().qualityLevel(), 0);
}

}  // namespace
}  // namespace overmatch
