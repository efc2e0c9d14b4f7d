#pragma once
// Everything the engine knows about one component class: its name, how to make a fresh
// instance, which per-frame hooks it overrides (so that only those are ticked), its authored
// fields and bindable handlers, and which other kinds its instances also are. KindOf<T>()
// builds the description once per class; it is type metadata shared by every world, not
// program state (the remembered is-a answers only ever add what the class already implies).

#include "platform/engine/reflection/FieldInfo.h"
#include "platform/engine/reflection/HandlerInfo.h"
#include "platform/engine/reflection/KindAnswers.h"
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
    // `describe` fills in the description; the kind itself never moves, so that components
    // and other kinds can hold on to it.
    template <typename Describe>
    explicit ComponentKind(Describe&& describe) {
        describe(*this);
    }
    ComponentKind(const ComponentKind&) = delete;
    ComponentKind& operator=(const ComponentKind&) = delete;

    // Numbers the kinds of the process from 0, in the order they are first described.
    const std::uint32_t index = NextIndex();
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
    // Whether `instance`, of any kind, is an instance of this kind's class or of one derived
    // from it (a dynamic_cast).
    bool (*isInstance)(const Component& instance) = nullptr;

    // Whether the instances of this kind are also of kind `base`: true for the kind itself and
    // for the kinds of its base classes. `instance` is one of this kind's instances (its exact
    // kind, not a derived one), to decide the answer from the first time it is asked.
    bool IsA(const ComponentKind& base, const Component& instance) const {
        if (&base == this) return true;
        const KindAnswers::Answer known = answers_.Find(base.index);
        return known == KindAnswers::kUnknown ? Decide(base, instance) : known == KindAnswers::kYes;
    }

    bool Ticks(TickHook hook) const { return (tickMask >> hook) & 1u; }
    const FieldInfo* FindField(std::string_view fieldName) const;
    const HandlerInfo* FindHandler(std::string_view handlerName) const;

private:
    static std::uint32_t NextIndex();
    bool Decide(const ComponentKind& base, const Component& instance) const;

    mutable KindAnswers answers_;
};

template <typename T>
const ComponentKind& KindOf();

}  // namespace overmatch
