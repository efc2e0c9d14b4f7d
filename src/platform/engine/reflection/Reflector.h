#pragma once
// The one declaration of a kind's authored fields and bindable handlers. Each component
// (or plain record) provides `static void Reflect(Reflector<T>& r)` beside its class:
//
//     static void Reflect(Reflector<Mover>& r) {
//         r.Field("speed", &Mover::speed).Field("target", &Mover::target).Handler("Stop", &Mover::Stop);
//     }
//
// Member pointers keep the declaration type-checked; the copier, the content loader, the
// checker and the inspector all read the same lists.
//
// Live fields declare running state for the inspector only, read through a data member, a
// const getter or a function of the instance:
//
//     r.Live("index", &Wave::index).Live("type", &Ads::type).Live("step", [](const Ads& a) { ... });

#include "platform/engine/reflection/FieldInfo.h"
#include "platform/engine/reflection/FieldTraits.h"
#include "platform/engine/reflection/HandlerInfo.h"
#include "platform/engine/reflection/Object.h"
#include "platform/engine/reflection/SceneName.h"

#include <array>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace overmatch {

// Type-erased instances are passed as void*: an engine object as its Object* base, a plain
// record as itself. These undo that conversion.
template <typename T>
T* FromErased(void* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(static_cast<Object*>(p));
    } else {
        return static_cast<T*>(p);
    }
}
template <typename T>
const T* FromErased(const void* p) {
    return FromErased<T>(const_cast<void*>(p));
}
template <typename T>
void* ToErased(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<void*>(static_cast<Object*>(p));
    } else {
        return static_cast<void*>(p);
    }
}

// Whether a copy of a field of type T may need its references pointed into the copied tree.
// Decided at run time because a record's fields are a list built by its Reflect.
template <typename T>
struct Contained {
    static constexpr bool kIsContainer = false;
};
template <typename T>
struct Contained<std::vector<T>> {
    static constexpr bool kIsContainer = true;
    using Element = T;
};
template <typename T, std::size_t N>
struct Contained<std::array<T, N>> {
    static constexpr bool kIsContainer = true;
    using Element = T;
};
template <typename T>
struct Contained<std::optional<T>> {
    static constexpr bool kIsContainer = true;
    using Element = T;
};

template <typename T>
bool MayHoldReferences() {
    if constexpr (Contained<T>::kIsContainer) {
        return MayHoldReferences<typename Contained<T>::Element>();
    } else if constexpr (requires { FieldTraits<T>::kHoldsNoReference; }) {
        return !FieldTraits<T>::kHoldsNoReference;
    } else if constexpr (ReflectedRecord<T>) {
        for (const auto& f : RecordFields<T>()) {
            if (f.remap) return true;
        }
        return false;
    } else {
        return true;
    }
}

template <typename T>
class Reflector {
public:
    Reflector(std::vector<FieldInfo>& fields, std::vector<HandlerInfo>& handlers)
        : fields_(fields), handlers_(handlers) {}

    template <typename Owner, typename V>
    Reflector& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.copy = [member](const void* s, void* t) { FromErased<T>(t)->*member = FromErased<T>(s)->*member; };
        if (MayHoldReferences<V>()) {
            f.remap = [member](void* t, const CopyMap& map) {
                FieldTraits<V>::Remap(FromErased<T>(t)->*member, map);
            };
        }
        f.address = [member](const void* s) -> const void* { return &(FromErased<T>(s)->*member); };
        if constexpr (std::is_trivially_copyable_v<V>) f.byteCopySize = sizeof(V);
        if constexpr (FieldTraits<V>::kAuthored) {
            f.read = [member](void* t, const Json& j, ContentContext& c) {
                return FieldTraits<V>::Read(j, FromErased<T>(t)->*member, c);
            };
            f.write = [member](const void* s) -> Json {
                return FieldTraits<V>::Write(FromErased<T>(s)->*member);
            };
        }
        fields_.push_back(std::move(f));
        return *this;
    }

    // Running state, shown by the inspector and never authored or copied. `read` is invoked
    // on the instance: a data member, a const member function or a callable.
    template <typename Read>
    requires std::invocable<const Read&, const T&> Reflector& Live(std::string name, Read read) {
        using V = std::remove_cvref_t<std::invoke_result_t<const Read&, const T&>>;
        static_assert(FieldTraits<V>::kAuthored, "a live field needs a type the inspector can write");
        FieldInfo f;
        f.name = std::move(name);
        f.live = true;
        f.write = [read](const void* s) -> Json {
            return FieldTraits<V>::Write(std::invoke(read, *FromErased<T>(s)));
        };
        fields_.push_back(std::move(f));
        return *this;
    }

    template <typename Owner>
    Reflector& Handler(std::string name, void (Owner::*fn)()) {
        return AddHandler(std::move(name), ArgumentKind::None,
                          [fn](void* t, const HandlerArgument&) { (FromErased<T>(t)->*fn)(); });
    }
    template <typename Owner>
    Reflector& Handler(std::string name, void (Owner::*fn)(int)) {
        return AddHandler(std::move(name), ArgumentKind::Int, [fn](void* t, const HandlerArgument& a) {
            (FromErased<T>(t)->*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
    }
    template <typename Owner>
    Reflector& Handler(std::string name, void (Owner::*fn)(float)) {
        return AddHandler(std::move(name), ArgumentKind::Float, [fn](void* t, const HandlerArgument& a) {
            (FromErased<T>(t)->*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
        });
    }
    template <typename Owner>
    Reflector& Handler(std::string name, void (Owner::*fn)(bool)) {
        return AddHandler(std::move(name), ArgumentKind::Int, [fn](void* t, const HandlerArgument& a) {
            (FromErased<T>(t)->*fn)(std::holds_alternative<int>(a) && std::get<int>(a) != 0);
        });
    }
    template <typename Owner>
    Reflector& Handler(std::string name, void (Owner::*fn)(const std::string&)) {
        return AddHandler(std::move(name), ArgumentKind::String, [fn](void* t, const HandlerArgument& a) {
            static const std::string empty;
            (FromErased<T>(t)->*fn)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a)
                                                                           : empty);
        });
    }
    // A text argument that names a scene: content checks it against build.json.
    template <typename Owner>
    Reflector& Handler(std::string name, void (Owner::*fn)(const SceneName&)) {
        AddHandler(std::move(name), ArgumentKind::String, [fn](void* t, const HandlerArgument& a) {
            (FromErased<T>(t)->*fn)(
                SceneName(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : ""));
        });
        handlers_.back().namesScene = true;
        return *this;
    }
    template <typename Owner, typename O>
    Reflector& Handler(std::string name, void (Owner::*fn)(O*)) {
        return AddHandler(std::move(name), ArgumentKind::Object, [fn](void* t, const HandlerArgument& a) {
            Object* o = std::holds_alternative<Object*>(a) ? std::get<Object*>(a) : nullptr;
            (FromErased<T>(t)->*fn)(dynamic_cast<O*>(o));
        });
    }

private:
    Reflector& AddHandler(std::string name, ArgumentKind kind,
                          std::function<void(void*, const HandlerArgument&)> fn) {
        handlers_.push_back(HandlerInfo{std::move(name), kind, std::move(fn)});
        return *this;
    }

    std::vector<FieldInfo>& fields_;
    std::vector<HandlerInfo>& handlers_;
};

// The field list of a plain record, built once per record type.
template <typename T>
const std::vector<FieldInfo>& RecordFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> f;
        std::vector<HandlerInfo> unused;
        Reflector<T> r(f, unused);
        T::Reflect(r);
        return f;
    }();
    return fields;
}

}  // namespace overmatch
