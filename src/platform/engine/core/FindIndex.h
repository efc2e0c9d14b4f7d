#pragma once
// The world's index of the components that FindObjectsOfType and FindObjectOfKind can return:
// those enabled on objects active in the hierarchy. They are kept by exact kind, each kind's in
// the order they enabled. A type query learns which kinds match it from the first instance of
// each kind it sees, so its cost grows with the number of kinds, not of objects.

#include "platform/engine/core/Component.h"

#include <cstddef>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace overmatch {

class FindIndex {
public:
    void Add(Component& component);
    void Remove(Component& component);

    // Calls `f` with each indexed component of kind T or derived from it until `f` returns
    // false: kind by kind, in the order the kinds were first indexed.
    template <typename T, typename F>
    void ForEachOfType(F&& f) {
        Query& query = QueryFor(typeid(T), &IsA<T>);
        Refresh(query);
        for (std::size_t b : query.matches) {
            for (Component* c : buckets_[b]) {
                if (!f(c)) return;
            }
        }
    }

    // The first indexed component whose kind is named `kindName` (exactly that kind), or null.
    Component* FirstOfKind(std::string_view kindName) const;

private:
    struct Query {
        bool (*test)(Component*) = nullptr;
        std::vector<std::size_t> matches;
        std::vector<std::size_t> undecided;
        std::size_t seen = 0;
    };
    template <typename T>
    static bool IsA(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }

    Query& QueryFor(std::type_index type, bool (*test)(Component*));
    void Refresh(Query& query);

    std::unordered_map<std::type_index, std::size_t> bucketOf_;
    std::vector<std::vector<Component*>> buckets_;
    std::unordered_map<std::type_index, Query> queries_;
};

}  // namespace overmatch
