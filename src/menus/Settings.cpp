#include "menus/Settings.h"

#include "platform/engine/media/AudioSource.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/engine/core/World.h"
#include "platform/engine/core/DeviceServices.h"
#include "profile/ProfileServices.h"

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
    if (std::find(offered.begin(), offered.end(), stored) == offered.end()) return;
    SetIsOn(low, stored == offered[0]);
    SetIsOn(mid, stored == offered[1]);
    SetIsOn(high, stored == offered[2]);
}

int Flag(const Ref<Toggle>& toggle) { return toggle->isOn() ? PlayerPrefsManager::FlagOn : 0; }

void SwitchObjectOf(const Ref<AudioSource>& source, const Ref<Toggle>& toggle) {
    AudioSource* audio = source.Get();
    Toggle* t = toggle.Get();
    if (audio && t) audio->gameObject().SetActive(t->isOn());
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
    PlayerPrefsManager prefs = Prefs(world());
    SetIsOn(AmbientSound, PlayerPrefsManager::IsOn(prefs.GetAmbientSound()));
    SetIsOn(amplifyColor, PlayerPrefsManager::IsOn(prefs.GetAmbientColor()));
    SetIsOn(AmbientMusic, PlayerPrefsManager::IsOn(prefs.GetAmbientMusic()));

    ShowStoredChoice(prefs.GetResolution(), {kLowResolution, kMedResolution, kHighResolution}, lowResToggle,
                     medResToggle, highResToggle);
    ShowStoredChoice(prefs.GetQuality(), {kLowQuality, kMidQuality, kHighQuality}, lowQualityToggle,
                     midQualityToggle, highQualityToggle);

    TurnSound();
    TurnMusic();
}

void Settings::TurnSound() { SwitchObjectOf(buttonAudioSource, AmbientSound); }

void Settings::TurnMusic() { SwitchObjectOf(bgMusicAudioSource, AmbientMusic); }

void Settings::Set_AmbientSound() {
    if (!AmbientSound) return;
    Prefs(world()).SetAmbientSound(Flag(AmbientSound));
    TurnSound();
    PlayClick();
}

void Settings::Set_AmbientMusic() {
    if (!AmbientMusic) return;
    Prefs(world()).SetAmbientMusic(Flag(AmbientMusic));
    TurnMusic();
    PlayClick();
}

void Settings::Set_AmplifyColor() {
    if (!amplifyColor) return;
    Prefs(world()).SetAmbientColor(Flag(amplifyColor));
    PlayClick();
}

void Settings::SetQualityLevel(int level) {
    PlayClick();
    if (GameObject* overlay = dummyLoading.Get()) overlay->SetActive(true);
    Invoke(&Settings::HideDummyLoading, kDummyLoadingSeconds);
    Prefs(world()).SetQuality(level);
    world().device().SetQualityLevel(level);
}

void Settings::HideDummyLoading() {
    if (GameObject* overlay = dummyLoading.Get()) overlay->SetActive(false);
}

void Settings::SetResolution(int value) {
    PlayClick();
    Prefs(world()).SetResolution(value);
}

void Settings::PlayClick() {
    if (AudioSource* audio = buttonAudioSource.Get()) audio->Play();
}

}  // namespace overmatch
