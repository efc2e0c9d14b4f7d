#include "platform/engine/media/Animator.h"

#include "platform/engine/core/World.h"

namespace overmatch {

const std::string& Animator::playingClip() const {
    static const std::string none;
    return playing_ >= 0 && static_cast<std::size_t>(playing_) < clips.size() ? clips[playing_].name : none;
}

void Animator::Update() {
    if (playing_ < 0 || static_cast<std::size_t>(playing_) >= clips.size()) return;
    playedFor_ += world().deltaTime();
    if (playedFor_ + World::kTimeEpsilon < clips[playing_].length) return;
    // Cleared before the event: a binding may start the next clip.
    const int ended = playing_;
    playing_ = -1;
    clips[ended].onEnd.Invoke();
}

}  // namespace overmatch
