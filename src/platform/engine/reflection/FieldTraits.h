#pragma once
// What the engine can do with an authored field of a given C++ type: read it from a content
// file, write it for the inspector, and, when a tree is copied, point references that lead
// into the copied tree at the copy. Types without a specialisation can still be declared as
// fields (they are copied with their object) but cannot be authored in content.
//
// Supported in content: bool, integers, floats, strings, enumerations (by value, or by name
// where EnumNameTable is declared for them), Vec2, Vec3, Quat (Euler degrees), references to
// objects and components by path, vectors and arrays of these, optionals, and plain records
// that declare their own Reflect.

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec2.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/ContentContext.h"
#include "platform/engine/reflection/CopyMap.h"
#include "platform/engine/reflection/Ref.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace overmatch {

using Json = nlohmann::json;
class GameObject;

template <typename T>
class Reflector;
struct FieldInfo;

// Reads a JSON number as T, reporting values that are not numbers, not whole, or out of range.
template <typename T>
bool ReadNumber(const Json& j, T& out, ContentContext& c) {
    if (!j.is_number()) {
        c.Error(std::string("expected a number, found ") + j.type_name());
        return false;
    }
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (d != std::floor(d)) {
                c.Error("expected a whole number, found " + j.dump());
                return false;
            }
        }
        long double v = j.is_number_float()      ? j.get<double>()
                        : j.is_number_unsigned() ? static_cast<long double>(j.get<unsigned long long>())
                                                 : static_cast<long double>(j.get<long long>());
        if (v < static_cast<long double>(std::numeric_limits<T>::min()) ||
            v > static_cast<long double>(std::numeric_limits<T>::max())) {
            c.Error("number " + j.dump() + " is out of range");
            return false;
        }
        out = static_cast<T>(v);
    } else {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<T>::max()) {
            c.Error("number " + j.dump() + " is out of range");
            return false;
        }
        out = static_cast<T>(d);
    }
    return true;
}

// Plain records declare `static void Reflect(Reflector<R>&)` like components do.
template <typename T>
concept ReflectedRecord = requires(Reflector<T>& r) {
    T::Reflect(r);
}
&&!std::is_base_of_v<Object, T>;

template <typename T>
const std::vector<FieldInfo>& RecordFields();

// Unsupported types: copied with their object, never authored, and never remapped.
template <typename T>
struct FieldTraits {
    static constexpr bool kAuthored = false;
    static constexpr bool kHoldsNoReference = true;
    static void Remap(T&, const CopyMap&) {}
};

template <>
struct FieldTraits<bool> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, bool& out, ContentContext& c) {
        if (!j.is_boolean()) {
            c.Error(std::string("expected true or false, found ") + j.type_name());
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v) { return v; }
    static constexpr bool kHoldsNoReference = true;
    static void Remap(bool&, const CopyMap&) {}
};

template <typename T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldTraits<T> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, T& out, ContentContext& c) { return ReadNumber(j, out, c); }
    static Json Write(const T& v) { return v; }
    static constexpr bool kHoldsNoReference = true;
    static void Remap(T&, const CopyMap&) {}
};

template <>
struct FieldTraits<std::string> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, std::string& out, ContentContext& c) {
        if (!j.is_string()) {
            c.Error(std::string("expected a text, found ") + j.type_name());
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
    static constexpr bool kHoldsNoReference = true;
    static void Remap(std::string&, const CopyMap&) {}
};

template <typename E>
struct EnumEntry {
    std::string_view name;
    E value;
};

// An enumeration opts into names with a free function found by argument-dependent lookup:
//     constexpr std::span<const EnumEntry<Side>> EnumNameTable(Side);
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNameTable(e);
};

template <typename E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static constexpr bool kAuthored = true;
    using U = std::underlying_type_t<E>;
    static bool Read(const Json& j, E& out, ContentContext& c) {
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                for (const auto& e : EnumNameTable(E{})) {
                    if (e.name == j.get<std::string>()) {
                        out = e.value;
                        return true;
                    }
                }
                std::string names;
                for (const auto& e : EnumNameTable(E{}))
                    names += (names.empty() ? "" : ", ") + std::string(e.name);
                c.Error("unknown value " + j.dump() + "; expected one of " + names);
                return false;
            }
        }
        U raw{};
        if (!ReadNumber(j, raw, c)) return false;
        if constexpr (NamedEnum<E>) {
            // A number must still be one of the named values: code that switches on the
            // enumeration, or sizes things by it, never meets a value it does not know.
            std::string values;
            for (const auto& e : EnumNameTable(E{})) {
                if (static_cast<U>(e.value) == raw) {
                    out = e.value;
                    return true;
                }
                values += (values.empty() ? "" : ", ") + std::to_string(static_cast<U>(e.value));
            }
            c.Error("unknown value " + j.dump() + "; expected one of " + values);
            return false;
        }
        out = static_cast<E>(raw);
        return true;
    }
    static Json Write(const E& v) {
        if constexpr (NamedEnum<E>) {
            for (const auto& e : EnumNameTable(E{})) {
                if (e.value == v) return std::string(e.name);
            }
        }
        return static_cast<U>(v);
    }
    static constexpr bool kHoldsNoReference = true;
    static void Remap(E&, const CopyMap&) {}
};

// Fixed-size float tuples: [x, y, z].
template <typename V, std::size_t N>
bool ReadFloats(const Json& j, V& out, ContentContext& c, float V::*const (&members)[N]) {
    if (!j.is_array() || j.size() != N) {
        c.Error("expected an array of " + std::to_string(N) + " numbers, found " + j.dump());
        return false;
    }
    V v{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!ReadNumber(j[i], v.*members[i], c)) return false;
    }
    out = v;
    return true;
}

template <>
struct FieldTraits<Vec3> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, Vec3& out, ContentContext& c) {
        static constexpr float Vec3::*members[] = {&Vec3::x, &Vec3::y, &Vec3::z};
        return ReadFloats(j, out, c, members);
    }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static constexpr bool kHoldsNoReference = true;
    static void Remap(Vec3&, const CopyMap&) {}
};

template <>
struct FieldTraits<Vec2> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, Vec2& out, ContentContext& c) {
        static constexpr float Vec2::*members[] = {&Vec2::x, &Vec2::y};
        return ReadFloats(j, out, c, members);
    }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
    static constexpr bool kHoldsNoReference = true;
    static void Remap(Vec2&, const CopyMap&) {}
};

template <>
struct FieldTraits<Quat> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, Quat& out, ContentContext& c) {
        Vec3 euler;
        if (!FieldTraits<Vec3>::Read(j, euler, c)) return false;
        out = Quat::Euler(euler);
        return true;
    }
    static Json Write(const Quat& q) { return FieldTraits<Vec3>::Write(q.EulerAngles()); }
    static constexpr bool kHoldsNoReference = true;
    static void Remap(Quat&, const CopyMap&) {}
};

// A reference by the path of the target object within the same file; for a component kind,
// the first component of that kind on the object. null or "" leaves it empty.
template <typename T>
struct FieldTraits<Ref<T>> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, Ref<T>& out, ContentContext& c) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out = Ref<T>{};
            return true;
        }
        if (!j.is_string()) {
            c.Error(std::string("expected the path of an object, found ") + j.type_name());
            return false;
        }
        Ref<T>* target = &out;
        // Generic so that the object's class need only be complete where the reader is used.
        c.DeferReference(j.get<std::string>(), [target](auto& o) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Ref<T>(o);
                return "";
            } else {
                T* component = o.template GetComponent<T>();
                if (!component) return "object '" + o.Path() + "' has no component of the referenced kind";
                *target = Ref<T>(component);
                return "";
            }
        });
        return true;
    }
    static Json Write(const Ref<T>& r) {
        T* t = r.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return t->Path();
        } else {
            return t->gameObject().Path();
        }
    }
    static void Remap(Ref<T>& value, const CopyMap& map) {
        if (T* target = value.Get()) {
            if (Object* copy = map.Find(target)) value = Ref<T>(static_cast<T*>(copy));
        }
    }
};

template <typename T>
bool ReadElements(const Json& j, std::size_t count, ContentContext& c, T* out) {
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        ContentContext::FieldScope scope(c, "[" + std::to_string(i) + "]");
        ok = FieldTraits<T>::Read(j[i], out[i], c) && ok;
    }
    return ok;
}

template <typename T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool kAuthored = FieldTraits<T>::kAuthored;
    static bool Read(const Json& j, std::vector<T>& out, ContentContext& c) {
        if (!j.is_array()) {
            c.Error(std::string("expected an array, found ") + j.type_name());
            return false;
        }
        // Sized once: deferred references keep pointers into the elements.
        std::vector<T> values(j.size());
        out = std::move(values);
        return ReadElements(j, out.size(), c, out.data());
    }
    static Json Write(const std::vector<T>& values) {
        Json a = Json::array();
        for (const auto& v : values) a.push_back(FieldTraits<T>::Write(v));
        return a;
    }
    static void Remap(std::vector<T>& values, const CopyMap& map) {
        for (auto& v : values) FieldTraits<T>::Remap(v, map);
    }
};

template <typename T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
    static constexpr bool kAuthored = FieldTraits<T>::kAuthored;
    static bool Read(const Json& j, std::array<T, N>& out, ContentContext& c) {
        if (!j.is_array() || j.size() != N) {
            c.Error("expected an array of " + std::to_string(N) + " entries");
            return false;
        }
        return ReadElements(j, N, c, out.data());
    }
    static Json Write(const std::array<T, N>& values) {
        Json a = Json::array();
        for (const auto& v : values) a.push_back(FieldTraits<T>::Write(v));
        return a;
    }
    static void Remap(std::array<T, N>& values, const CopyMap& map) {
        for (auto& v : values) FieldTraits<T>::Remap(v, map);
    }
};

template <typename T>
struct FieldTraits<std::optional<T>> {
    static constexpr bool kAuthored = FieldTraits<T>::kAuthored;
    static bool Read(const Json& j, std::optional<T>& out, ContentContext& c) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        out.emplace();
        return FieldTraits<T>::Read(j, *out, c);
    }
    static Json Write(const std::optional<T>& v) { return v ? FieldTraits<T>::Write(*v) : Json(nullptr); }
    static void Remap(std::optional<T>& value, const CopyMap& map) {
        if (value) FieldTraits<T>::Remap(*value, map);
    }
};

// Reads the fields of a JSON object into an instance through its kind's field list; unknown
// keys are errors. Keys in `reserved` belong to the caller (a component's "kind").
bool ReadFields(const Json& j, void* target, const std::vector<FieldInfo>& fields, ContentContext& c,
                std::span<const std::string_view> reserved = {});
// The authored fields only, as content would write them.
Json WriteFields(const void* source, const std::vector<FieldInfo>& fields);
void RemapFields(void* target, const std::vector<FieldInfo>& fields, const CopyMap& map);

template <ReflectedRecord T>
struct FieldTraits<T> {
    static constexpr bool kAuthored = true;
    static bool Read(const Json& j, T& out, ContentContext& c) {
        if (!j.is_object()) {
            c.Error(std::string("expected an object, found ") + j.type_name());
            return false;
        }
        return ReadFields(j, &out, RecordFields<T>(), c);
    }
    static Json Write(const T& v) { return WriteFields(&v, RecordFields<T>()); }
    static void Remap(T& value, const CopyMap& map) { RemapFields(&value, RecordFields<T>(), map); }
};

}  // namespace overmatch
