/*
 * Finds the object or control that a typed name refers to. ObjectName tells the form of the name,
 * which leads to one of three lookups: a number on the last screen shown, a binding searched for
 * through the tree, or a path looked up in the world. The lookups return a live reference or throw
 * CommandError with a message meant for the user. Only the binding lookup insists on a usable
 * control; for paths and numbers that check is left to the caller.
 */
#include "terminal/ControlResolver.h"

#include "platform/engine/core/World.h"
#include "terminal/NumberText.h"
#include "terminal/ObjectName.h"
#include "terminal/TerminalText.h"
#include "terminal/TreeOrder.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

// The type the binding holds decides how the text is read, so "1" can match the number 1 in one
// binding and the string "1" in another.
bool ArgumentMatches(const BindingArgument& argument, std::string_view text) {
    return std::visit(
        [&](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int>) {
                // Text that is no integer gives an empty optional, which equals no value, so it
                // simply does not match.
                return ParseInt(text) == value;
            } else if constexpr (std::is_same_v<V, float>) {
                // An exact comparison without tolerance: the text must read as the very value that
                // is stored.
                return ParseFiniteFloat(text) == value;
            } else if constexpr (std::is_same_v<V, std::string>) {
                return text == value;
            } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                // An object is written as its path. A reference whose object no longer exists
                // matches nothing.
                const Object* target = value.Get();
                return target && PathOf(target) == text;
            } else {
                // The remaining kinds of argument match no text, not even an empty one.
                return false;
            }
        },
        argument);
}

}  // namespace

// Expects the name without its leading "=". "Shop.Buy:1.5" gives the kind Shop, the handler Buy
// and the argument "1.5". A missing dot, or nothing on either side of it, gives nullopt.
std::optional<BindingName> ParseBindingName(std::string_view text) {
    const auto colon = text.find(':');
    // The argument is cut off before the dot is looked for, so dots and further colons inside it
    // do no harm. Without a colon, substr takes the whole text.
    std::string_view head = text.substr(0, colon);
    const auto dot = head.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == head.size()) return std::nullopt;
    BindingName name{std::string(head.substr(0, dot)), std::string(head.substr(dot + 1)), std::nullopt};
    // "Shop.Buy:" sets an empty argument, which is not the same as none: BindingMatches then
    // compares it, while a missing argument matches whatever the binding holds.
    if (colon != std::string_view::npos) name.argument = std::string(text.substr(colon + 1));
    return name;
}

bool BindingMatches(const Binding& binding, const BindingName& name) {
    if (binding.targetKindName() != name.kind || binding.handlerName() != name.handler) return false;
    if (!name.argument) return true;
    // For an action other than a handler call, the text after the colon is compared with the path
    // of the binding's target, not with its argument.
    if (binding.action != BindingAction::CallHandler) {
        const Object* target = binding.target.Get();
        return target && PathOf(target) == *name.argument;
    }
    // A binding with passEventValue set is found by the bare Kind.Handler only, since a written
    // argument is never compared with its stored one.
    return !binding.passEventValue && ArgumentMatches(binding.argument, *name.argument);
}

// For commands that work on an object and not on a control; a number or binding leads to the
// object that carries the control.
GameObject& ControlResolver::FindObject(std::string_view name) const {
    switch (ObjectName::Of(name).form()) {
        case ObjectName::Form::Number:
            return FromNumber(name).gameObject();
        case ObjectName::Form::Binding:
            // Accepts controls of all kinds, but FromBinding still refuses one that is not usable,
            // so such an object must be named by its path.
            return FromBinding(
                       name, [](const Control&) { return true; }, "control")
                .gameObject();
        default:
            break;
    }
    GameObject* object = world_.Find(name);
    if (!object) throw CommandError(fmt::format("there is no object {}", QuoteForTerminal(name)));
    return *object;
}

// The accepts test narrows the search to the kind of control a command works on, and word is what
// error messages call that kind.
Control& ControlResolver::Find(std::string_view name, bool (*accepts)(const Control&),
                               std::string_view word) const {
    const ObjectName::Form form = ObjectName::Of(name).form();
    if (form == ObjectName::Form::Binding) return FromBinding(name, accepts, word);
    if (form == ObjectName::Form::Number) {
        Control& control = FromNumber(name);
        // A number stands for exactly one control, so one of the wrong kind is an error and no
        // other control on its object is tried.
        if (!accepts(control)) {
            throw CommandError(fmt::format("control {} is a {}, not a {}", name, ControlWord(control), word));
        }
        return control;
    }
    // Numbers and bindings have returned by now, so this looks the name up as a path.
    GameObject& object = FindObject(name);
    // An object may carry several controls: those of another kind are passed over and the first
    // accepted one is taken.
    for (const auto& c : object.components()) {
        if (auto* control = dynamic_cast<Control*>(c.get()); control && accepts(*control)) return *control;
    }
    throw CommandError(fmt::format("{} is not a {}", QuoteForTerminal(object.Path()), word));
}

// Numbers start at 1 and refer to the screen as it was last shown, even if the game has changed
// since.
Control& ControlResolver::FromNumber(std::string_view name) const {
    if (!lastShown_) throw CommandError("no screen has been shown yet to count controls on: use show first");
    const auto number = ParseInt(name);
    const int count = lastShown_->controlCount();
    // Covers text that does not parse as well as numbers out of range. With no controls shown, a
    // range "1 to 0" would make no sense, hence the separate message.
    if (!number || *number < 1 || *number > count) {
        throw CommandError(
            count == 0 ? fmt::format("the last screen shown had no usable control {}", name)
                       : fmt::format("the last screen shown had controls 1 to {}, not {}", count, name));
    }
    // Null when the control has gone since that screen was captured; the number is then refused
    // and not passed on to a neighbour.
    Control* control = lastShown_->ControlNumber(*number);
    if (!control) throw CommandError(fmt::format("control {} of the last screen shown is gone", name));
    return *control;
}

// Takes the first usable control in tree order that has a matching binding. Others with the same
// binding are not reported, so an argument in the name is the way to tell them apart.
Control& ControlResolver::FromBinding(std::string_view name, bool (*accepts)(const Control&),
                                      std::string_view word) const {
    const auto binding = ParseBindingName(name.substr(1));
    if (!binding) {
        throw CommandError(
            fmt::format("{} is not a binding name: write =Kind.Handler or =Kind.Handler:argument",
                        QuoteForTerminal(name)));
    }
    Control* found = nullptr;
    // The first bound control that cannot be used, kept only to explain a failure.
    Control* unusable = nullptr;
    WalkInTreeOrder(world_, [&](GameObject& object) {
        // Once a control is found, later calls change nothing, so the first match stands.
        if (found) return false;
        for (const auto& c : object.components()) {
            auto* control = dynamic_cast<Control*>(c.get());
            if (!control || !accepts(*control)) continue;
            // One matching binding in one of the control's lists is enough.
            bool bound = false;
            for (const BindingList* list : control->bindingLists()) {
                for (const Binding& b : list->bindings()) bound = bound || BindingMatches(b, *binding);
            }
            if (!bound) continue;
            if (control->IsUsable()) {
                found = control;
                return false;
            }
            // The search goes on after this, as a usable control with the same binding may follow.
            if (!unusable) unusable = control;
        }
        return true;
    });
    if (found) return *found;
    std::string message = fmt::format("no usable {} is bound to {}", word, QuoteForTerminal(name.substr(1)));
    // Tells a control that is bound but not usable now, with its path and the reason, apart from a
    // name that nothing is bound to.
    if (unusable) {
        message += fmt::format(" ({} is, but {})", QuoteForTerminal(unusable->gameObject().Path()),
                               WhyNotUsable(*unusable));
    }
    throw CommandError(message);
}

}  // namespace overmatch
