#include "platform/engine/media/AudioSource.h"

#include "platform/engine/core/World.h"

namespace overmatch {

void AudioSource::Play() {
    isPlaying_ = IsHeard();
    Record(AudioAction::Play, clip);
}

void AudioSource::Stop() {
    isPlaying_ = false;
    Record(AudioAction::Stop, clip);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    Record(AudioAction::PlayOneShot, oneShotClip);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { isPlaying_ = false; }

// Not isActiveAndEnabled: a behaviour's Awake may play a source on its object before that
// source's own activation hook has run.
bool AudioSource::IsHeard() const { return enabled() && gameObject().activeInHierarchy(); }

void AudioSource::Record(AudioAction action, const std::string& what) {
    const bool audible = IsHeard() && !mute && volume > 0.0f;
    world().State<AudioRecord>().entries.push_back({gameObject().Path(), action, what, audible});
}

}  // namespace overmatch
