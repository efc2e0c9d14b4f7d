#pragma once
// An animation state machine's inputs, recorded in order instead of animated: triggers,
// parameters and direct state changes, for tests and the inspector. Calls are recorded
// whether or not the animator is enabled; `enabled` is the component's own flag.

#include "platform/engine/core/Component.h"
#include "platform/engine/events/Event.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace overmatch {

enum class AnimatorAction { SetTrigger, SetBool, SetFloat, SetInteger, Play };

// A clip the animator plays when its trigger is set or its state is played; when its length of
// game time has passed, its end event fires (scenes bind what follows an animation to it).
struct AnimatorClip {
    std::string name;     // the state that plays it
    std::string trigger;  // the trigger that starts it, if any
    float length = 1.0f;  // seconds of game time
    Event<> onEnd;

    static void Reflect(Reflector<AnimatorClip>& r) {
        r.Field("name", &AnimatorClip::name)
            .Field("trigger", &AnimatorClip::trigger)
            .Field("length", &AnimatorClip::length)
            .Field("onEnd", &AnimatorClip::onEnd);
    }
};

class Animator : public Component {
public:
    static constexpr std::string_view kKindName = "Animator";

    struct Call {
        AnimatorAction action = AnimatorAction::SetTrigger;
        std::string name;  // the parameter, or the state for Play
        std::variant<std::monostate, bool, float, int> value;
        bool operator==(const Call&) const = default;
    };

    // The state machine this animator drives, by name.
    std::string controller;

    std::vector<AnimatorClip> clips;
    // Whether the animation moves the character; walking between covers turns it on.
    bool applyRootMotion = false;

    void SetTrigger(const std::string& name) {
        calls_.push_back({AnimatorAction::SetTrigger, name, {}});
        StartClip([&](const AnimatorClip& c) { return !c.trigger.empty() && c.trigger == name; });
    }
    void SetBool(const std::string& name, bool value) {
        calls_.push_back({AnimatorAction::SetBool, name, value});
    }
    void SetFloat(const std::string& name, float value) {
        calls_.push_back({AnimatorAction::SetFloat, name, value});
    }
    void SetInteger(const std::string& name, int value) {
        calls_.push_back({AnimatorAction::SetInteger, name, value});
    }
    void Play(const std::string& state) {
        calls_.push_back({AnimatorAction::Play, state, {}});
        StartClip([&](const AnimatorClip& c) { return c.name == state; });
    }
    // The clip playing now, or empty.
    const std::string& playingClip() const;

    void Update() override;

    const std::vector<Call>& calls() const { return calls_; }

    static void Reflect(Reflector<Animator>& r) {
        r.Field("controller", &Animator::controller)
            .Field("clips", &Animator::clips)
            .Field("applyRootMotion", &Animator::applyRootMotion)
            .Handler("SetTrigger", &Animator::SetTrigger)
            .Handler("Play", &Animator::Play);
    }

private:
    template <typename Match>
    void StartClip(Match match) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            if (match(clips[i])) {
                playing_ = static_cast<int>(i);
                playedFor_ = 0;
                return;
            }
        }
    }

    std::vector<Call> calls_;
    int playing_ = -1;
    double playedFor_ = 0;
};

}  // namespace overmatch
