/*
 * Turns one JSON binding into an entry of a BindingList and back. ReadBinding checks the shape at
 * once, then queues a callback for when the target path can be resolved; that callback finds the
 * component and handler, reads the argument in the kind the handler takes and calls
 * BindingList::Add. A problem found early goes to the context's Error, a later one is returned by
 * the callback as text, with an empty string for success. WriteBinding produces the same keys from
 * a finished binding.
 */
#include "platform/engine/events/Event.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

#include <array>

namespace overmatch {

namespace {

// A key outside this list makes the binding fail, so a misspelt "handlr" is reported rather than
// ignored. A new key must be added here as well as read below.
constexpr std::array<std::string_view, 6> kBindingKeys{"target",  "action",   "component",
                                                       "handler", "argument", "eventValue"};

// The words must stay the same as those WriteBinding puts out.
std::optional<BindingAction> ActionNamed(const std::string& name) {
    if (name == "activate") return BindingAction::Activate;
    if (name == "deactivate") return BindingAction::Deactivate;
    if (name == "toggle") return BindingAction::ToggleActive;
    return std::nullopt;
}

// The stored argument in the kind the handler takes; an object argument is a path.
std::string ReadArgument(const Json& j, ArgumentKind kind, const ContentContext& c, BindingArgument& out) {
    // Returns the problem, or an empty string once `out` is set; on a problem `out` is left alone.
    switch (kind) {
        case ArgumentKind::None:
            return "this handler takes no argument";
        case ArgumentKind::Int:
            // 2.0 is refused here, as the JSON library keeps it as a floating-point number.
            if (!j.is_number_integer()) return "expected a whole number argument, found " + j.dump();
            // Read in 64 bits first, so that 3000000000 is refused instead of being cut down to an
            // int.
            if (j.get<long long>() < INT32_MIN || j.get<long long>() > INT32_MAX)
                return "argument is out of range";
            out = static_cast<int>(j.get<long long>());
            return "";
        case ArgumentKind::Float:
            // Whole numbers pass too: 2 is stored as 2.0f, which Add then accepts for a Float
            // handler.
            if (!j.is_number()) return "expected a number argument, found " + j.dump();
            out = j.get<float>();
            return "";
        case ArgumentKind::String:
            if (!j.is_string()) return "expected a text argument, found " + j.dump();
            out = j.get<std::string>();
            return "";
        case ArgumentKind::Object: {
            if (!j.is_string()) return "expected the path of an object as argument, found " + j.dump();
            std::string problem;
            GameObject* o = c.FindIndexed(j.get<std::string>(), problem);
            if (!o) return problem;
            out = Ref<Object>(static_cast<Object&>(*o));
            return "";
        }
    }
    return "unknown argument kind";
}

}  // namespace

bool ReadBinding(const Json& j, BindingList& list, ContentContext& c) {
    if (!j.is_object()) {
        c.Error(std::string("a binding is a JSON object, found ") + j.type_name());
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(kBindingKeys.begin(), kBindingKeys.end(), it.key()) == kBindingKeys.end()) {
            c.Error("unknown binding key '" + it.key() + "'");
            return false;
        }
    }
    auto target = j.find("target");
    if (target == j.end() || !target->is_string()) {
        c.Error("a binding needs a \"target\" path");
        return false;
    }
    std::optional<BindingAction> action;
    if (auto a = j.find("action"); a != j.end()) {
        if (!a->is_string() || !(action = ActionNamed(a->get<std::string>()))) {
            c.Error("\"action\" is one of activate, deactivate, toggle");
            return false;
        }
        if (j.contains("component") || j.contains("handler") || j.contains("argument") ||
            j.contains("eventValue")) {
            c.Error("an object action takes no component, handler or argument");
            return false;
        }
        // `list` is held by reference, so it must stay at the same address until the callback has
        // run. Returning true below means only that the binding is well formed.
        c.DeferReference(target->get<std::string>(), [&list, action](GameObject& o) -> std::string {
            auto refused = list.Add(Binding::OnObject(o, *action));
            return refused ? *refused : "";
        });
        return true;
    }
    auto component = j.find("component");
    auto handler = j.find("handler");
    if (component == j.end() || !component->is_string() || handler == j.end() || !handler->is_string()) {
        c.Error("a binding needs an \"action\", or a \"component\" and a \"handler\"");
        return false;
    }
    bool eventValue = false;
    if (auto ev = j.find("eventValue"); ev != j.end()) {
        if (!ev->is_boolean()) {
            c.Error("\"eventValue\" is true or false");
            return false;
        }
        eventValue = ev->get<bool>();
    }
    const std::string kindName = component->get<std::string>();
    const std::string handlerName = handler->get<std::string>();
    // A null argument counts as none, so it may stand beside "eventValue": true.
    Json argument = j.contains("argument") ? j["argument"] : Json();
    if (eventValue && !argument.is_null()) {
        c.Error("a binding passes either the event's value or an argument, not both");
        return false;
    }
    // Held by pointer in the callback, so the context must live until it has run; the strings and
    // the argument are copied.
    const ContentContext* context = &c;
    c.DeferReference(
        target->get<std::string>(),
        [&list, context, kindName, handlerName, argument, eventValue](GameObject& o) -> std::string {
            Component* handlerOwner = nullptr;
            for (const auto& comp : o.components()) {
                // The first component of that kind wins when an object has several.
                if (comp->kind().name == kindName) {
                    handlerOwner = comp.get();
                    break;
                }
            }
            if (!handlerOwner) return "object '" + o.Path() + "' has no " + kindName;
            const HandlerInfo* info = handlerOwner->kind().FindHandler(handlerName);
            if (!info) return "'" + handlerName + "' is not a handler of " + kindName;
            Binding b = eventValue ? Binding::CallWithEventValue(*handlerOwner, *info)
                                   : Binding::Call(*handlerOwner, *info);
            // With no argument given, the stored one stays empty, and Add refuses the binding if
            // the handler wants one.
            if (!eventValue && !argument.is_null()) {
                std::string problem = ReadArgument(argument, info->argument, *context, b.argument);
                // Only a handler marked namesScene is checked, and only when a scene list exists.
                // std::get throws on anything but a string, so such a handler must take a String
                // argument.
                if (problem.empty() && info->namesScene && context->HasSceneList() &&
                    !context->KnowsScene(std::get<std::string>(b.argument))) {
                    problem = "scene '" + std::get<std::string>(b.argument) + "' is not in build.json";
                }
                if (!problem.empty()) return kindName + "." + handlerName + ": " + problem;
            }
            auto refused = list.Add(std::move(b));
            return refused ? *refused : "";
        });
    return true;
}

Json WriteBinding(const Binding& b) {
    Json out = Json::object();
    Object* target = b.target.Get();
    if (auto* o = dynamic_cast<GameObject*>(target)) {
        out["target"] = o->Path();
    } else if (auto* comp = dynamic_cast<Component*>(target)) {
        out["target"] = comp->gameObject().Path();
    } else {
        out["target"] = nullptr;
    }
    switch (b.action) {
        case BindingAction::Activate:
            out["action"] = "activate";
            return out;
        case BindingAction::Deactivate:
            out["action"] = "deactivate";
            return out;
        case BindingAction::ToggleActive:
            out["action"] = "toggle";
            return out;
        case BindingAction::CallHandler:
            break;
    }
    // Both names come from the stored kind and handler, so they are written even when the target
    // is gone.
    out["component"] = std::string(b.targetKindName());
    out["handler"] = std::string(b.handlerName());
    if (b.passEventValue) out["eventValue"] = true;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // An empty argument writes no key. An object is written as its path, or as null once
            // it is gone.
            if constexpr (std::is_same_v<V, Ref<Object>>) {
                auto* o = dynamic_cast<GameObject*>(v.Get());
                out["argument"] = o ? Json(o->Path()) : Json(nullptr);
            } else if constexpr (!std::is_same_v<V, std::monostate>) {
                out["argument"] = v;
            }
        },
        b.argument);
    return out;
}

}  // namespace overmatch
