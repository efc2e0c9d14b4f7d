#pragma once
// The sound, music and colour-effect toggles of a settings panel, with the click and music
// sources that sound and music switch: the menus' settings panel and the level's pause screen
// share them. The toggles and sources are their component's authored fields, so a
// SoundSettings is a view of them for one call. Sound and music switch the whole object of
// their source, so the click of the toggle that turns the sound off is not heard.
//
// Depends on the profile's PlayerPrefsManager and the engine's toggles and audio.

#include "platform/engine/reflection/Ref.h"

#include <utility>

namespace overmatch {

class AudioSource;
class Toggle;
class World;

class SoundSettings {
public:
    struct Parts {
        Ref<Toggle> sound;
        Ref<Toggle> music;
        Ref<Toggle> colour;
        Ref<AudioSource> click;
        Ref<AudioSource> musicSource;
    };

    SoundSettings(World& world, Parts parts) : world_(world), parts_(std::move(parts)) {}

    // The toggles show the profile, set silently: showing the stored settings must not store
    // them again or click.
    void ShowStored() const;
    // The sources follow the profile, with or without toggles to show it.
    void ApplyStored() const;
    // A source follows its toggle; without the toggle it is left as it is.
    void FollowSoundToggle() const;
    void FollowMusicToggle() const;

    // A player's change of a toggle: stored at once, its source switched, then the click.
    void StoreSound() const;
    void StoreMusic() const;
    void StoreColour() const;

    void PlayClick() const;

private:
    World& world_;
    Parts parts_;
};

}  // namespace overmatch
