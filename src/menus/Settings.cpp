/*
 * Brings the settings toggles in line with the profile and stores what the player changes. Sound,
 * music and colour go through a SoundSettings helper built for each call, while resolution and
 * quality are handled here directly. Initialization moves the toggles to the stored values first
 * and applies sound and music from them afterwards. It runs on enable, and the team battle menu
 * also calls it from outside.
 */
#include "menus/Settings.h"

#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/widgets/Toggle.h"
#include "profile/ProfileServices.h"
#include "profile/SoundSettings.h"

#include <algorithm>
#include <array>

namespace overmatch {

namespace {

void SetIsOn(const Ref<Toggle>& toggle, bool value) {
    if (Toggle* t = toggle.Get()) t->SetIsOn(value);
}

// The toggle of a group of three that stands for the stored value on, the other two off. A value
// the group never offers leaves it as the scene authored it.
void ShowStoredChoice(int stored, const std::array<int, 3>& offered, const Ref<Toggle>& low,
                      const Ref<Toggle>& mid, const Ref<Toggle>& high) {
    // Without this return an unknown value would fail all three comparisons below and switch the
    // whole group off.
    if (std::find(offered.begin(), offered.end(), stored) == offered.end()) return;
    SetIsOn(low, stored == offered[0]);
    SetIsOn(mid, stored == offered[1]);
    SetIsOn(high, stored == offered[2]);
}

}  // namespace

void Settings::Reflect(Reflector<Settings>& r) {
    using S = Settings;
    r.Field("AmbientSound", &S::AmbientSound)
        .Field("AmbientMusic", &S::AmbientMusic)
        .Field("amplifyColor", &S::amplifyColor)
        .Field("lowQualityToggle", &S::lowQualityToggle)
        .Field("midQualityToggle", &S::midQualityToggle)
        .Field("highQualityToggle", &S::highQualityToggle)
        .Field("lowResToggle", &S::lowResToggle)
        .Field("medResToggle", &S::medResToggle)
        .Field("highResToggle", &S::highResToggle)
        .Field("buttonAudioSource", &S::buttonAudioSource)
        .Field("bgMusicAudioSource", &S::bgMusicAudioSource)
        .Field("dummyLoading", &S::dummyLoading)
        .Handler("Initialization", &S::Initialization)
        .Handler("TurnSound", &S::TurnSound)
        .Handler("TurnMusic", &S::TurnMusic)
        .Handler("Set_AmbientSound", &S::Set_AmbientSound)
        .Handler("Set_AmbientMusic", &S::Set_AmbientMusic)
        .Handler("Set_AmplifyColor", &S::Set_AmplifyColor)
        .Handler("SetQualityLevel", &S::SetQualityLevel)
        .Handler("HideDummyLoading", &S::HideDummyLoading)
        .Handler("SetResolution", &S::SetResolution);
}

void Settings::OnEnable() { Initialization(); }

void Settings::Initialization() {
    Sound().ShowStored();
    PlayerPrefsManager prefs = Prefs(world());
    // Values and toggles are paired by position, so both must run from low to high: a stored
    // kMedResolution equals offered[1] and lights medResToggle alone.
    ShowStoredChoice(prefs.GetResolution(), {kLowResolution, kMedResolution, kHighResolution}, lowResToggle,
                     medResToggle, highResToggle);
    ShowStoredChoice(prefs.GetQuality(), {kLowQuality, kMidQuality, kHighQuality}, lowQualityToggle,
                     midQualityToggle, highQualityToggle);

    // Comes last because these two follow the toggles: run before ShowStored, they would apply the
    // positions authored in the scene and not the stored ones.
    TurnSound();
    TurnMusic();
}

// Following a toggle and storing it are separate handlers, with Set_AmbientSound doing the
// storing; Initialization needs only the first.
void Settings::TurnSound() { Sound().FollowSoundToggle(); }

void Settings::TurnMusic() { Sound().FollowMusicToggle(); }

void Settings::Set_AmbientSound() { Sound().StoreSound(); }

void Settings::Set_AmbientMusic() { Sound().StoreMusic(); }

void Settings::Set_AmplifyColor() { Sound().StoreColour(); }

// The level is stored and given to the device within this call. The overlay is only for show: a
// fixed timer hides it, not the end of the quality change.
void Settings::SetQualityLevel(int level) {
    Sound().PlayClick();
    if (GameObject* overlay = dummyLoading.Get()) overlay->SetActive(true);
    Invoke(&Settings::HideDummyLoading, kDummyLoadingSeconds);
    Prefs(world()).SetQuality(level);
    world().device().SetQualityLevel(level);
}

void Settings::HideDummyLoading() {
    if (GameObject* overlay = dummyLoading.Get()) overlay->SetActive(false);
}

// Stores the value and stops there; unlike SetQualityLevel, it passes nothing to the device and
// shows no overlay.
void Settings::SetResolution(int value) {
    Sound().PlayClick();
    Prefs(world()).SetResolution(value);
}

// The references go in by position, so their order has to match the aggregate that SoundSettings
// takes.
SoundSettings Settings::Sound() {
    return SoundSettings(world(),
                         {AmbientSound, AmbientMusic, amplifyColor, buttonAudioSource, bgMusicAudioSource});
}

}  // namespace overmatch
