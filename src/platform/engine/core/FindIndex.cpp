/*
 * Groups components into one bucket per exact kind and answers queries from those buckets. A
 * bucket is made when a kind's first component is added and stays when it empties, so the bucket
 * numbers held in bucketOf_ and in the cached queries remain valid. Refresh tests just the buckets
 * a query has not decided yet.
 */
#include "platform/engine/core/FindIndex.h"

#include <algorithm>

namespace overmatch {

void FindIndex::Add(Component& c) {
    const ComponentKind& kind = *c.kind_;
    // The kind's index is its position here: index 5 on an empty table gives six slots, all -1.
    if (kind.index >= bucketOf_.size()) bucketOf_.resize(kind.index + 1, -1);
    std::ptrdiff_t& b = bucketOf_[kind.index];
    if (b < 0) {
        b = static_cast<std::ptrdiff_t>(buckets_.size());
        buckets_.push_back(Bucket{&kind, {}});
    }
    buckets_[static_cast<std::size_t>(b)].members.Add(c);
}

void FindIndex::Remove(Component& c) {
    // Returns before bucketOf_ is read, which may have no slot for a kind that was never added.
    if (c.findIndex_ < 0) return;
    // Keep enabling order: results come out in the order components became enabled.
    buckets_[static_cast<std::size_t>(bucketOf_[c.kind_->index])].members.Remove(c);
}

Component* FindIndex::First(const Bucket& bucket) {
    if (bucket.members.empty()) return nullptr;
    const auto& items = bucket.members.items();
    return *std::find_if(items.begin(), items.end(), [](Component* c) { return c != nullptr; });
}

Component* FindIndex::FirstOfKind(std::string_view kindName) const {
    for (const Bucket& bucket : buckets_) {
        if (bucket.kind->name != kindName) continue;
        if (Component* c = First(bucket)) return c;
    }
    return nullptr;
}

// A kind is decided by its first instance; an empty bucket waits until it has one.
const FindIndex::Query& FindIndex::Refresh(const ComponentKind& kind) {
    if (kind.index >= queries_.size()) queries_.resize(kind.index + 1);
    Query& q = queries_[kind.index];
    for (; q.seen < buckets_.size(); ++q.seen) q.undecided.push_back(q.seen);
    for (auto it = q.undecided.begin(); it != q.undecided.end();) {
        const Bucket& bucket = buckets_[*it];
        const Component* first = First(bucket);
        if (!first) {
            ++it;
            continue;
        }
        if (bucket.kind->IsA(kind, *first)) {
            // A bucket decided late still takes its place in ascending order: deciding 1 after {0,
            // 3} gives {0, 1, 3}.
            q.matches.insert(std::upper_bound(q.matches.begin(), q.matches.end(), *it), *it);
        }
        it = q.undecided.erase(it);
    }
    return q;
}

}  // namespace overmatch
