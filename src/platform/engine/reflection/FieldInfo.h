#pragma once
// One field of a component kind or a record: its name and the type-erased operations the
// engine runs on it. Built by Reflector from a member pointer.
//
// An authored field is set by content and copied with its object. A live field is running
// state that a designer watches: the inspector prints it, but content cannot set it and a
// copy does not take it over (a copy starts with the state its kind starts with).

#include "platform/engine/reflection/CopyMap.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>

namespace overmatch {

class ContentContext;

struct FieldInfo {
    std::string name;
    bool live = false;
    // Copies the field's value from one instance to another of the same kind; null for a live
    // field.
    std::function<void(const void* source, void* target)> copy;
    // Points references that lead into a copied tree at the copy; null for a live field and for
    // a type that can hold no reference, so that a copy does not walk values it cannot change.
    std::function<void(void* target, const CopyMap& map)> remap;
    // Where the field sits in an instance, and its size when a copy of its bytes is a copy of
    // its value (0 otherwise): a copy plan copies such fields of a kind as blocks of bytes.
    std::function<const void*(const void* instance)> address;
    std::size_t byteCopySize = 0;
    // Reads the field from content; null for fields that content cannot author.
    std::function<bool(void* target, const nlohmann::json& value, ContentContext& context)> read;
    // The field's value as content would write it (the inspector prints this); also set for
    // a live field.
    std::function<nlohmann::json(const void* source)> write;
};

}  // namespace overmatch
