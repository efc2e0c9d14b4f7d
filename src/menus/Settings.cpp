#include "menus/Settings.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/World.h"
#include "platform/services/DeviceServices.h"
#include "profile/ProfileServices.h"

namespace overmatch {

namespace {

void SetIsOn(const Ref<Toggle>& toggle, bool value) {
    if (Toggle* t = toggle.Get()) t->SetIsOn(value);
}

// One toggle of a group of three on, the other two off.
void ShowChoice(const Ref<Toggle>& low, const Ref<Toggle>& mid, const Ref<Toggle>& high, int which) {
    SetIsOn(low, which == 0);
    SetIsOn(mid, which == 1);
    SetIsOn(high, which == 2);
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

    // Values the panel never offers leave the group as the scene authored it.
    switch (prefs.GetResolution()) {
        case kLowResolution:
            ShowChoice(lowResToggle, medResToggle, highResToggle, 0);
            break;
        case kMedResolution:
            ShowChoice(lowResToggle, medResToggle, highResToggle, 1);
            break;
        case kHighResolution:
            ShowChoice(lowResToggle, medResToggle, highResToggle, 2);
            break;
        default:
            break;
    }
    switch (prefs.GetQuality()) {
        case kLowQuality:
            ShowChoice(lowQualityToggle, midQualityToggle, highQualityToggle, 0);
            break;
        case kMidQuality:
            ShowChoice(lowQualityToggle, midQualityToggle, highQualityToggle, 1);
            break;
        case kHighQuality:
            ShowChoice(lowQualityToggle, midQualityToggle, highQualityToggle, 2);
            break;
        default:
            break;
    }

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
