/*
 * Moves the sound, music and colour settings between the profile, the panel's toggles and the
 * audio sources. ShowStored and ApplyStored carry the profile outwards, to the toggles and to the
 * sources; the Follow methods copy a toggle to its source without storing anything. The Store
 * methods start from the toggle, write the profile and finish with the click. Missing toggles or
 * sources are skipped.
 */
#include "profile/SoundSettings.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/widgets/Toggle.h"
#include "profile/ProfileServices.h"

namespace overmatch {

namespace {

void SetIsOn(const Ref<Toggle>& toggle, bool value) {
    if (Toggle* t = toggle.Get()) t->SetIsOn(value);
}

void Switch(const Ref<AudioSource>& source, bool on) {
    if (AudioSource* audio = source.Get()) audio->gameObject().SetActive(on);
}

void Follow(const Ref<AudioSource>& source, const Ref<Toggle>& toggle) {
    if (Toggle* t = toggle.Get()) Switch(source, t->isOn());
}

// On is stored as 3 and off as 0; writing a plain 1 for on would read back as off, because IsOn
// accepts only FlagOn.
int Flag(const Toggle& toggle) { return toggle.isOn() ? PlayerPrefsManager::FlagOn : 0; }

}  // namespace

void SoundSettings::ShowStored() const {
    PlayerPrefsManager prefs = Prefs(world_);
    SetIsOn(parts_.sound, PlayerPrefsManager::IsOn(prefs.GetAmbientSound()));
    SetIsOn(parts_.music, PlayerPrefsManager::IsOn(prefs.GetAmbientMusic()));
    SetIsOn(parts_.colour, PlayerPrefsManager::IsOn(prefs.GetAmbientColor()));
}

void SoundSettings::ApplyStored() const {
    PlayerPrefsManager prefs = Prefs(world_);
    Switch(parts_.click, PlayerPrefsManager::IsOn(prefs.GetAmbientSound()));
    Switch(parts_.musicSource, PlayerPrefsManager::IsOn(prefs.GetAmbientMusic()));
}

void SoundSettings::FollowSoundToggle() const { Follow(parts_.click, parts_.sound); }

void SoundSettings::FollowMusicToggle() const { Follow(parts_.musicSource, parts_.music); }

void SoundSettings::StoreSound() const {
    Toggle* toggle = parts_.sound.Get();
    if (!toggle) return;
    Prefs(world_).SetAmbientSound(Flag(*toggle));
    // Switched before the click, so that when sound is turned on the click's object is already
    // active as it plays.
    Switch(parts_.click, toggle->isOn());
    PlayClick();
}

void SoundSettings::StoreMusic() const {
    Toggle* toggle = parts_.music.Get();
    if (!toggle) return;
    Prefs(world_).SetAmbientMusic(Flag(*toggle));
    Switch(parts_.musicSource, toggle->isOn());
    PlayClick();
}

// Colour has no source to switch, so only the flag is stored here before the click.
void SoundSettings::StoreColour() const {
    Toggle* toggle = parts_.colour.Get();
    if (!toggle) return;
    Prefs(world_).SetAmbientColor(Flag(*toggle));
    PlayClick();
}

void SoundSettings::PlayClick() const {
    if (AudioSource* audio = parts_.click.Get()) audio->Play();
}

}  // namespace overmatch
