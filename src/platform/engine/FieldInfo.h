#pragma once
// One authored field of a component kind or a record: its name and the type-erased
// operations the engine runs on it. Built by Reflector from a member pointer.

#include "platform/engine/CopyMap.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace overmatch {

class ContentContext;

struct FieldInfo {
    std::string name;
    // Copies the field's value from one instance to another of the same kind.
    std::function<void(const void* source, void* target)> copy;
    // Points references that lead into a copied tree at the copy.
    std::function<void(void* target, const CopyMap& map)> remap;
    // Reads the field from content; null for fields that content cannot author.
    std::function<bool(void* target, const nlohmann::json& value, ContentContext& context)> read;
    // The field's value as content would write it (the inspector prints this).
    std::function<nlohmann::json(const void* source)> write;
};

}  // namespace overmatch
