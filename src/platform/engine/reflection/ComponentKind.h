#pragma once
// Everything the engine knows about one component class: its name, how to make a fresh
// instance, which per-frame hooks it overrides (so that only those are ticked), and its
// authored fields and bindable handlers. KindOf<T>() builds the description once per class;
// it is immutable type metadata, not program state.

#include "platform/engine/reflection/FieldInfo.h"
#include "platform/engine/reflection/HandlerInfo.h"
#include "platform/engine/reflection/Reflector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace overmatch {

class Component;

enum TickHook : std::uint8_t { kTickUpdate = 0, kTickLate = 1, kTickFixed = 2, kTickHookCount = 3 };

class ComponentKind {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::uint8_t tickMask = 0;  // bit n set: the class overrides tick hook n
    std::size_t size = 0;
    std::size_t align = 0;
    // Default-constructs an instance in `slot` (size and align bytes); null for kinds that
    // content cannot make (abstract or not default-constructible).
    Component* (*construct)(void* slot) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;

    bool Ticks(TickHook hook) const { return (tickMask >> hook) & 1u; }
    const FieldInfo* FindField(std::string_view fieldName) const;
    const HandlerInfo* FindHandler(std::string_view handlerName) const;
};

template <typename T>
const ComponentKind& KindOf();

}  // namespace overmatch
