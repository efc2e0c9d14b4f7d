/*
 * Builds bindings and puts names to their parts. The factories fill in only what the caller knows
 * and leave targetKind null, so a binding can name its component kind only after BindingList::Add
 * has accepted it. The handler is kept by address and must outlive the binding.
 */
#include "platform/engine/events/Binding.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace overmatch {

std::string_view Binding::targetKindName() const {
    // Decided by the action alone, so it holds even when the target is gone.
    if (action != BindingAction::CallHandler) return "GameObject";
    return targetKind ? std::string_view(targetKind->name) : std::string_view();
}

std::string_view Binding::handlerName() const {
    switch (action) {
        case BindingAction::CallHandler:
            return handler ? std::string_view(handler->name) : std::string_view();
        case BindingAction::Activate:
            return "Activate";
        case BindingAction::Deactivate:
            return "Deactivate";
        case BindingAction::ToggleActive:
            return "ToggleActive";
    }
    return {};
}

Binding Binding::Call(Component& target, const HandlerInfo& handler, BindingArgument argument) {
    Binding b;
    b.target = Ref<Object>(static_cast<Object&>(target));
    b.handler = &handler;
    b.argument = std::move(argument);
    return b;
}

Binding Binding::CallWithEventValue(Component& target, const HandlerInfo& handler) {
    // The stored argument stays empty, since Invoke reads the event's value instead.
    Binding b = Call(target, handler);
    b.passEventValue = true;
    return b;
}

Binding Binding::OnObject(GameObject& target, BindingAction action) {
    Binding b;
    b.target = Ref<Object>(static_cast<Object&>(target));
    b.action = action;
    return b;
}

ArgumentKind KindOfArgument(const BindingArgument& argument) {
    // Indexed by the variant's position, so the order here must match the alternatives of
    // BindingArgument: a stored 2.5f has index 2 and gives Float.
    static constexpr ArgumentKind kinds[] = {ArgumentKind::None, ArgumentKind::Int, ArgumentKind::Float,
                                             ArgumentKind::String, ArgumentKind::Object};
    return kinds[argument.index()];
}

std::string_view ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Int:
            return "an int";
        case ArgumentKind::Float:
            return "a float";
        case ArgumentKind::String:
            return "a string";
        case ArgumentKind::Object:
            return "an object";
    }
    return "an unknown argument";
}

}  // namespace overmatch
