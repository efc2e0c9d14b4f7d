#pragma once
// A sound emitter. Nothing is mixed headlessly: Play, Stop and PlayOneShot are recorded in
// the world's AudioRecord. A source with playOnAwake plays its clip each time it becomes
// active. isPlaying is set by Play on an enabled, active source and stays set until Stop or
// deactivation (clip lengths are unknown here).

#include "platform/engine/core/Component.h"
#include "platform/engine/media/AudioRecord.h"

#include <string>
#include <string_view>

namespace overmatch {

class AudioSource : public Component {
public:
    static constexpr std::string_view kKindName = "AudioSource";

    std::string clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;

    bool isPlaying() const { return isPlaying_; }

    void Play();
    void Stop();
    void PlayOneShot(const std::string& oneShotClip);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Reflector<AudioSource>& r) {
        r.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("mute", &AudioSource::mute)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Handler("Play", &AudioSource::Play)
            .Handler("Stop", &AudioSource::Stop)
            .Handler("PlayOneShot", &AudioSource::PlayOneShot);
    }

private:
    bool IsHeard() const;
    void Record(AudioAction action, const std::string& what);

    bool isPlaying_ = false;
};

}  // namespace overmatch
