#pragma once
// While an object tree is copied, maps every object and component of the source tree to
// its copy, so that references inside the copied tree can be pointed into the copy.

#include "platform/engine/reflection/Object.h"

#include <unordered_map>

namespace overmatch {

class CopyMap {
public:
    void Add(const Object* source, Object* copy) { map_[source] = copy; }
    // The copy of `source`, or null when `source` lies outside the copied tree.
    Object* Find(const Object* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace overmatch
