#pragma once
// One bindable handler of a component kind: an operation that a control or a scene event
// can call, with the kind of argument the binding carries.

#include <functional>
#include <string>
#include <variant>

namespace overmatch {

class Object;

enum class ArgumentKind { None, Int, Float, String, Object };

using HandlerArgument = std::variant<std::monostate, int, float, std::string, Object*>;

struct HandlerInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    // Calls the handler on `target` (an instance of the declaring kind).
    std::function<void(void* target, const HandlerArgument& argument)> invoke;
    // A String argument that is the name of a scene of the build list.
    bool namesScene = false;
};

}  // namespace overmatch
