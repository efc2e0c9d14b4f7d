#pragma once
// Base of every behaviour and engine component attached to a GameObject. The lifecycle
// hooks below are called by the World, in the order documented in docs/architecture.md:
//
//   Awake        once, the first time the object is active in the hierarchy
//   OnEnable     after Awake, and each time it becomes enabled and active again
//   Start        once, before the first tick (pending starts run first thing in a frame)
//   FixedUpdate  each physics step;  Update each frame;  LateUpdate after each frame
//   OnDisable    when it stops being enabled and active (also before destruction)
//   OnDestroy    when it is destroyed (at the end of the frame), if it was ever awake
//
// Hooks may activate, deactivate, spawn or destroy anything, their own object included.

#include "platform/engine/core/Routine.h"
#include "platform/engine/reflection/ComponentKind.h"
#include "platform/engine/reflection/Object.h"

#include <array>
#include <cstdint>
#include <new>
#include <type_traits>

namespace overmatch {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const ComponentKind& kind() const { return *kind_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and through its activation hooks.
    bool isActiveAndEnabled() const { return live_; }

    // G stays a template parameter so that the call is checked where GameObject is complete:
    // a file that uses this must include GameObject.h (a compile error, not a link error).
    template <typename T, typename G = GameObject>
    T* GetComponent() const {
        return static_cast<G*>(gameObject_)->template GetComponent<T>();
    }

    // Calls a member operation after `seconds` of game time. Survives deactivation; dropped
    // only when this component is destroyed.
    template <typename T>
    void Invoke(void (T::*fn)(), double seconds) {
        static_assert(std::is_base_of_v<Component, T>);
        InvokeMember(static_cast<void (Component::*)()>(fn), seconds, -1.0);
    }
    // Calls a member operation after `delay`, then every `rate` seconds of game time, until the
    // object is deactivated or the component destroyed.
    template <typename T>
    void InvokeRepeating(void (T::*fn)(), double delay, double rate) {
        static_assert(std::is_base_of_v<Component, T>);
        InvokeMember(static_cast<void (Component::*)()>(fn), delay, rate);
    }
    // Runs a routine up to its first suspension; the world resumes it from then on.
    void StartCoroutine(Routine routine);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

protected:
    Component() = default;

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;
    friend class RoutineRunner;
    friend class TickLists;
    friend class FindIndex;
    friend class TreeCopier;
    friend class CopyPlan;

    void InvokeMember(void (Component::*fn)(), double delay, double rate);

    GameObject* gameObject_ = nullptr;
    const ComponentKind* kind_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // OnEnable has run and OnDisable has not
    bool awoken_ = false;
    bool started_ = false;
    bool startPending_ = false;
    bool destroyPending_ = false;
    // Bumped each time the object leaves the active hierarchy: repeating calls and routines
    // scheduled before then see a different epoch and stop.
    std::uint32_t epoch_ = 0;
    std::array<std::int32_t, kTickHookCount> tickIndex_{-1, -1, -1};
    std::int32_t findIndex_ = -1;
};

template <typename T>
const ComponentKind& KindOf() {
    static_assert(std::is_base_of_v<Component, T>);
    static const ComponentKind kind([](ComponentKind& k) {
        if constexpr (requires { T::kKindName; }) {
            k.name = std::string(T::kKindName);
        } else {
            k.name = typeid(T).name();
        }
        k.type = typeid(T);
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            k.tickMask |= 1u << kTickUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            k.tickMask |= 1u << kTickLate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            k.tickMask |= 1u << kTickFixed;
        k.size = sizeof(T);
        k.align = alignof(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            k.construct = [](void* slot) -> Component* { return ::new (slot) T(); };
        }
        k.isInstance = [](const Component& c) {
            if constexpr (std::is_same_v<T, Component>) {
                return true;
            } else {
                return dynamic_cast<const T*>(&c) != nullptr;
            }
        };
        if constexpr (requires(Reflector<T> & r) { T::Reflect(r); }) {
            Reflector<T> r(k.fields, k.handlers);
            T::Reflect(r);
        }
    });
    return kind;
}

}  // namespace overmatch
