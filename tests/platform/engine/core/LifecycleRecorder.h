#pragma once
// A behaviour that writes each lifecycle hook it receives into a shared journal, so a test
// can compare the whole order of calls against the rule it pins.

#include "platform/engine/core/World.h"

#include <functional>
#include <string>
#include <vector>

namespace overmatch::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    static constexpr std::string_view kKindName = "Recorder";

    Journal* journal = nullptr;
    std::string label;
    // Optional actions run inside a hook, after it is journalled.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
    bool journalUpdates = false;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        if (journalUpdates) {
            Note("Update", onUpdate);
        } else if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

    static void Reflect(Reflector<Recorder>& r) {
        r.Field("label", &Recorder::label).Field("journal", &Recorder::journal);
    }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& action) {
        if (journal) journal->push_back(label + "." + hook);
        if (action) action(*this);
    }
};

// Add to detached objects (scene builders, templates): on a live object the hooks would run
// before the journal is attached.
inline Recorder& AddRecorder(GameObject& o, Journal& journal, std::string label) {
    auto& r = o.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
}

}  // namespace overmatch::test
