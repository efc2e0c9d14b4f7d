#pragma once
// The world's index of the components that FindObjectsOfType and FindObjectOfKind can return:
// those enabled on objects active in the hierarchy. They are kept by exact kind, each kind's in
// the order they enabled. A type query learns which kinds match it from the first instance of
// each kind it sees, so its cost grows with the number of kinds, not of objects.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/IndexedList.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace overmatch {

class FindIndex {
public:
    void Add(Component& component);
    void Remove(Component& component);

    // Calls `f` with each indexed component of kind T or derived from it until `f` returns
    // false: kind by kind, in the order the kinds were first indexed. `f` must not enable or
    // disable components.
    template <typename T, typename F>
    void ForEachOfType(F&& f) {
        const Query& query = Refresh(KindOf<T>());
        for (std::size_t b : query.matches) {
            for (Component* c : buckets_[b].members.items()) {
                if (c && !f(c)) return;
            }
        }
    }

    // The first indexed component whose kind is named `kindName` (exactly that kind), or null.
    Component* FirstOfKind(std::string_view kindName) const;

private:
    struct Bucket {
        const ComponentKind* kind = nullptr;
        IndexedList<Component, &Component::findIndex_> members;
    };
    struct Query {
        std::vector<std::size_t> matches;
        std::vector<std::size_t> undecided;
        std::size_t seen = 0;
    };

    static Component* First(const Bucket& bucket);
    const Query& Refresh(const ComponentKind& kind);

    // Both by the process-wide kind index; -1 where a kind has no bucket yet.
    std::vector<std::ptrdiff_t> bucketOf_;
    std::vector<Bucket> buckets_;
    std::vector<Query> queries_;
};

}  // namespace overmatch
