#pragma once
// One authored listener of a widget's Event, as a scene file describes it: call a handler of a
// target component (with a stored argument, or with the event's own value), or activate,
// deactivate or toggle a target object. A loader fills it and hands it to BindingList::Add,
// which checks it; the host reads it back to name controls by what they are bound to
// ("=GameStateManager.OkButton:2").

#include "platform/engine/reflection/HandlerInfo.h"
#include "platform/engine/reflection/Ref.h"

#include <string>
#include <string_view>
#include <variant>

namespace overmatch {

class Component;
class ComponentKind;
class GameObject;

enum class BindingAction { CallHandler, Activate, Deactivate, ToggleActive };

// A stored argument. Objects are held by reference so that a destroyed one reads as null.
using BindingArgument = std::variant<std::monostate, int, float, std::string, Ref<Object>>;

struct Binding {
    // The component whose handler is called, or the GameObject an object action applies to.
    Ref<Object> target;
    BindingAction action = BindingAction::CallHandler;
    // For CallHandler: one of the target kind's handlers (target.kind().FindHandler(name)).
    const HandlerInfo* handler = nullptr;
    // Dynamic: the handler gets the event's value (a slider's float, a toggle's bool as 0 or 1)
    // instead of `argument`.
    bool passEventValue = false;
    BindingArgument argument;
    // Set by BindingList::Add from the target, so that the binding still names its kind after
    // the target is gone.
    const ComponentKind* targetKind = nullptr;

    // "GameStateManager"; "GameObject" for the object actions.
    std::string_view targetKindName() const;
    // "OkButton"; "Activate", "Deactivate" or "ToggleActive" for the object actions.
    std::string_view handlerName() const;

    static Binding Call(Component& target, const HandlerInfo& handler, BindingArgument argument = {});
    static Binding CallWithEventValue(Component& target, const HandlerInfo& handler);
    static Binding OnObject(GameObject& target, BindingAction action);
};

ArgumentKind KindOfArgument(const BindingArgument& argument);
std::string_view ArgumentKindName(ArgumentKind kind);

}  // namespace overmatch
