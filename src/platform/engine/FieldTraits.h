#pragma once
// What the engine knows how to do with an authored field of a given C++ type. Copying a
// template needs Remap (references into the copied tree are pointed into the copy); the
// content loader and the inspector extend this with reading and printing.

#include "platform/engine/CopyMap.h"
#include "platform/engine/Ref.h"

#include <array>
#include <optional>
#include <type_traits>
#include <vector>

namespace overmatch {

template <typename T>
struct FieldTraits {
    static void Remap(T& value, const CopyMap& map) {
        if constexpr (requires { T::Reflect; }) {
            RemapRecord(value, map);
        } else {
            (void)value;
            (void)map;
        }
    }
    template <typename R>
    static void RemapRecord(R& value, const CopyMap& map);
};

template <typename T>
struct FieldTraits<Ref<T>> {
    static void Remap(Ref<T>& value, const CopyMap& map) {
        if (T* target = value.Get()) {
            if (Object* copy = map.Find(target)) value = Ref<T>(static_cast<T*>(copy));
        }
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static void Remap(std::vector<T>& values, const CopyMap& map) {
        for (auto& v : values) FieldTraits<T>::Remap(v, map);
    }
};

template <typename T, std::size_t N>
struct FieldTraits<std::array<T, N>> {
    static void Remap(std::array<T, N>& values, const CopyMap& map) {
        for (auto& v : values) FieldTraits<T>::Remap(v, map);
    }
};

template <typename T>
struct FieldTraits<std::optional<T>> {
    static void Remap(std::optional<T>& value, const CopyMap& map) {
        if (value) FieldTraits<T>::Remap(*value, map);
    }
};

}  // namespace overmatch
