#pragma once
// The menu's settings panel: sound, music and colour-effect toggles, and two groups of three
// toggles for the graphics quality (levels 0, 3, 5) and the resolution (506, 720, 1080). The
// toggles show the profile when the panel opens; a player's change stores it at once. Sound,
// music and colour are the SoundSettings the level's pause screen shares.
//
// Depends on the profile, SoundSettings and the device's quality level.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class AudioSource;
class SoundSettings;
class Toggle;

class Settings : public Component {
public:
    static constexpr std::string_view kKindName = "Settings";

    static constexpr int kLowQuality = 0;
    static constexpr int kMidQuality = 3;
    static constexpr int kHighQuality = 5;
    static constexpr int kLowResolution = 506;
    static constexpr int kMedResolution = 720;
    static constexpr int kHighResolution = 1080;
    // How long the loading overlay covers a change of quality, in seconds of game time.
    static constexpr double kDummyLoadingSeconds = 1.5;

    Ref<Toggle> AmbientSound;
    Ref<Toggle> AmbientMusic;
    Ref<Toggle> amplifyColor;
    Ref<Toggle> lowQualityToggle;
    Ref<Toggle> midQualityToggle;
    Ref<Toggle> highQualityToggle;
    Ref<Toggle> lowResToggle;
    Ref<Toggle> medResToggle;
    Ref<Toggle> highResToggle;
    Ref<AudioSource> buttonAudioSource;   // the menu's click; its object follows the sound setting
    Ref<AudioSource> bgMusicAudioSource;  // the menu's music; its object follows the music setting
    Ref<GameObject> dummyLoading;

    void OnEnable() override;

    // The toggles from the profile, then sound and music switched. Also called by the menu
    // screens that open the panel.
    void Initialization();
    void TurnSound();
    void TurnMusic();
    void Set_AmbientSound();
    void Set_AmbientMusic();
    void Set_AmplifyColor();
    void SetQualityLevel(int level);
    void HideDummyLoading();
    void SetResolution(int value);

    static void Reflect(Reflector<Settings>& r);

private:
    SoundSettings Sound();
};

}  // namespace overmatch
