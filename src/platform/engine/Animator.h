#pragma once
// An animation state machine's inputs, recorded in order instead of animated: triggers,
// parameters and direct state changes, for tests and the inspector. Calls are recorded
// whether or not the animator is enabled; `enabled` is the component's own flag.

#include "platform/engine/Component.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace overmatch {

enum class AnimatorAction { SetTrigger, SetBool, SetFloat, SetInteger, Play };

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

    void SetTrigger(const std::string& name) { calls_.push_back({AnimatorAction::SetTrigger, name, {}}); }
    void SetBool(const std::string& name, bool value) {
        calls_.push_back({AnimatorAction::SetBool, name, value});
    }
    void SetFloat(const std::string& name, float value) {
        calls_.push_back({AnimatorAction::SetFloat, name, value});
    }
    void SetInteger(const std::string& name, int value) {
        calls_.push_back({AnimatorAction::SetInteger, name, value});
    }
    void Play(const std::string& state) { calls_.push_back({AnimatorAction::Play, state, {}}); }

    const std::vector<Call>& calls() const { return calls_; }

    static void Reflect(Reflector<Animator>& r) {
        r.Field("controller", &Animator::controller)
            .Handler("SetTrigger", &Animator::SetTrigger)
            .Handler("Play", &Animator::Play);
    }

private:
    std::vector<Call> calls_;
};

}  // namespace overmatch
