/*
 * Admits bindings, runs them and redirects them to copies. Add checks kinds and arguments and
 * changes the list only when everything passes; Invoke relies on that and casts without testing.
 * References are resolved at the moment of use, so a target destroyed between Add and Invoke is
 * noticed. Remap rewrites references in place without checking them again.
 */
#include "platform/engine/events/BindingList.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace overmatch {
namespace {

bool DeclaresHandler(const ComponentKind& kind, const HandlerInfo* handler) {
    // Compares addresses, not names: a copy of a HandlerInfo with the same name is refused.
    return std::any_of(kind.handlers.begin(), kind.handlers.end(),
                       [&](const HandlerInfo& h) { return &h == handler; });
}

HandlerArgument ToHandlerArgument(const BindingArgument& argument) {
    return std::visit(
        [](const auto& v) -> HandlerArgument {
            // Resolved at the call, so an object destroyed since then reaches the handler as a
            // null pointer.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Ref<Object>>) {
                return v.Get();
            } else {
                return v;
            }
        },
        argument);
}

}  // namespace

std::optional<std::string> BindingList::Add(Binding binding) {
    Object* target = binding.target.Get();
    if (!target) return "the binding has no target";
    if (binding.action != BindingAction::CallHandler) {
        if (!dynamic_cast<GameObject*>(target)) {
            return "an object action must target an object, not a component";
        }
        if (binding.handler || binding.passEventValue || binding.argument.index() != 0) {
            return "an object action takes no handler and no argument";
        }
        // targetKindName() answers from the action for these, so no kind is kept.
        binding.targetKind = nullptr;
        bindings_.push_back(std::move(binding));
        return std::nullopt;
    }

    auto* component = dynamic_cast<Component*>(target);
    if (!component) return "a handler binding must target a component, not an object";
    const ComponentKind& kind = component->kind();
    if (!binding.handler) return fmt::format("the binding names no handler of {}", kind.name);
    // A handler casts its target to the kind that declared it: any other target would be corrupted.
    if (!DeclaresHandler(kind, binding.handler)) {
        return fmt::format("'{}' is not a handler of {}", binding.handler->name, kind.name);
    }
    const HandlerInfo& handler = *binding.handler;
    if (binding.passEventValue) {
        if (!valueKind_) {
            return fmt::format("{}.{}: this event carries no value to pass", kind.name, handler.name);
        }
        // Kinds must match exactly. A bool event counts as Int and so suits an Int handler, while
        // a slider's float is refused by one.
        if (*valueKind_ != handler.argument) {
            return fmt::format("{}.{} takes {}, the event passes {}", kind.name, handler.name,
                               ArgumentKindName(handler.argument), ArgumentKindName(*valueKind_));
        }
        // Drops any stored argument, which Invoke would not read.
        binding.argument = {};
    } else if (ArgumentKind given = KindOfArgument(binding.argument); given != handler.argument) {
        return fmt::format("{}.{} takes {}, the binding gives {}", kind.name, handler.name,
                           ArgumentKindName(handler.argument), ArgumentKindName(given));
    }
    binding.targetKind = &kind;
    bindings_.push_back(std::move(binding));
    return std::nullopt;
}

void BindingList::Invoke(const HandlerArgument& eventValue) const {
    if (bindings_.empty()) return;
    // Handlers may add bindings to this very list (or destroy its owner at the frame's end).
    const auto snapshot = bindings_;
    for (const Binding& b : snapshot) {
        // Looked up only now, because an earlier binding in this run may have destroyed the
        // target.
        Object* target = b.target.Get();
        if (!target) continue;
        switch (b.action) {
            case BindingAction::CallHandler:
                // Add let in only handlers declared by the target's kind, so the handler pointer
                // is not tested here.
                b.handler->invoke(static_cast<void*>(target),
                                  b.passEventValue ? eventValue : ToHandlerArgument(b.argument));
                break;
            case BindingAction::Activate:
                static_cast<GameObject*>(target)->SetActive(true);
                break;
            case BindingAction::Deactivate:
                static_cast<GameObject*>(target)->SetActive(false);
                break;
            case BindingAction::ToggleActive: {
                auto* object = static_cast<GameObject*>(target);
                // Reads the state left by earlier bindings of this run, not the state at its
                // start.
                object->SetActive(!object->activeSelf());
                break;
            }
        }
    }
}

void BindingList::Remap(const CopyMap& map) {
    auto remap = [&](Ref<Object>& ref) {
        // A reference that is gone, or whose object is not in the map, stays as it is. The map
        // must pair an object with a copy of the same kind, or the casts in Invoke would no longer
        // hold.
        if (Object* source = ref.Get()) {
            if (Object* copy = map.Find(source)) ref = Ref<Object>(copy);
        }
    };
    for (Binding& b : bindings_) {
        remap(b.target);
        if (auto* object = std::get_if<Ref<Object>>(&b.argument)) remap(*object);
    }
}

}  // namespace overmatch
