#pragma once
// A widget's event (a button's click, a slider's new value): the bindings authored in the
// scene file, then the listeners code added, each in order. Code listeners belong to a
// component and end with it; bindings whose target is gone are skipped.
//
// Copying an event (a template's copy) copies its bindings only: a code listener belongs to
// the instance whose owner added it.

#include "platform/engine/core/Signal.h"
#include "platform/engine/events/BindingList.h"
#include "platform/engine/reflection/CopyMap.h"
#include "platform/engine/reflection/FieldTraits.h"

#include <optional>
#include <string>
#include <type_traits>

namespace overmatch {

// What dynamic bindings receive from an event: a single bool, int, float, string or object
// value is passed on (a bool as 0 or 1, as bool handlers take it); other events pass nothing.
template <typename... Args>
struct EventValue {
    static constexpr std::optional<ArgumentKind> kKind{};
    static HandlerArgument ToArgument(const Args&...) { return {}; }
};
template <typename V>
requires(std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
         std::is_same_v<V, std::string>) struct EventValue<V> {
    static constexpr std::optional<ArgumentKind> kKind = std::is_same_v<V, float> ? ArgumentKind::Float
                                                         : std::is_same_v<V, std::string>
                                                             ? ArgumentKind::String
                                                             : ArgumentKind::Int;
    static HandlerArgument ToArgument(const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            return value ? 1 : 0;
        } else {
            return value;
        }
    }
};

// An event about an object (a character's death, who entered a trigger) passes that object.
template <typename O>
requires std::is_base_of_v<Object, O>
struct EventValue<O*> {
    static constexpr std::optional<ArgumentKind> kKind = ArgumentKind::Object;
    static HandlerArgument ToArgument(O* value) { return static_cast<Object*>(value); }
};

template <typename... Args>
class Event {
public:
    static constexpr std::optional<ArgumentKind> kValueKind = EventValue<Args...>::kKind;

    Event() = default;
    Event(const Event& other) : bindings_(other.bindings_) {}
    Event& operator=(const Event& other) {
        bindings_ = other.bindings_;
        return *this;
    }

    Connection AddListener(Component& owner, std::function<void(Args...)> listener) {
        return listeners_.Connect(owner, std::move(listener));
    }
    // Code listeners only: the bindings are content and stay.
    void RemoveAllListeners() { listeners_.DisconnectAll(); }
    std::size_t listenerCount() const { return listeners_.listenerCount(); }

    BindingList& bindings() { return bindings_; }
    const BindingList& bindings() const { return bindings_; }

    void Invoke(Args... args) {
        bindings_.Invoke(EventValue<Args...>::ToArgument(args...));
        listeners_.Raise(args...);
    }

private:
    BindingList bindings_{kValueKind};
    Signal<Args...> listeners_;
};

// Reads one authored binding of `list`; the target (and an object argument) is resolved once
// every object of the file exists, then the list checks it.
bool ReadBinding(const Json& j, BindingList& list, ContentContext& c);
Json WriteBinding(const Binding& binding);

// In content an event is an array of bindings, run in order:
//   {"target": "Canvas/Home", "action": "activate" | "deactivate" | "toggle"}
//   {"target": "Canvas/Controller", "component": "GameStateManager", "handler": "LoadLevel", "argument": 2}
//   {"target": "Canvas/Settings", "component": "SlidersScript", "handler": "SetValue", "eventValue": true}
template <typename... Args>
struct FieldTraits<Event<Args...>> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, Event<Args...>& event, ContentContext& c) {
        if (!j.is_array()) {
            c.Error(std::string("expected an array of bindings, found ") + j.type_name());
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ContentContext::FieldScope scope(c, "[" + std::to_string(i) + "]");
            ok = ReadBinding(j[i], event.bindings(), c) && ok;
        }
        return ok;
    }
    static Json Write(const Event<Args...>& event) {
        Json out = Json::array();
        for (const Binding& b : event.bindings().bindings()) out.push_back(WriteBinding(b));
        return out;
    }
    static void Remap(Event<Args...>& event, const CopyMap& map) { event.bindings().Remap(map); }
};

}  // namespace overmatch
