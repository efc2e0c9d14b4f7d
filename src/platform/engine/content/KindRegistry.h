#pragma once
// The component kinds that content files may name, by kind name. The host registers the
// engine's kinds and the game's; tests register their own fixtures.

#include "platform/engine/core/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class KindRegistry {
public:
    template <typename T>
    void Add() {
        const ComponentKind& k = KindOf<T>();
        kinds_[k.name] = &k;
    }
    const ComponentKind* Find(std::string_view name) const {
        auto it = kinds_.find(name);
        return it == kinds_.end() ? nullptr : it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, kind] : kinds_) names.push_back(name);
        return names;
    }

private:
    std::map<std::string, const ComponentKind*, std::less<>> kinds_;
};

}  // namespace overmatch
