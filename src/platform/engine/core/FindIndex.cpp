#include "platform/engine/core/FindIndex.h"

#include "platform/engine/math/EraseIndexed.h"

#include <algorithm>

namespace overmatch {

void FindIndex::Add(Component& c) {
    auto [it, added] = bucketOf_.try_emplace(c.kind_->type, buckets_.size());
    if (added) buckets_.emplace_back();
    auto& bucket = buckets_[it->second];
    c.findIndex_ = static_cast<std::int32_t>(bucket.size());
    bucket.push_back(&c);
}

void FindIndex::Remove(Component& c) {
    if (c.findIndex_ < 0) return;
    // Keep enabling order: results come out in the order components became enabled.
    EraseIndexed(buckets_[bucketOf_.at(c.kind_->type)], c, &Component::findIndex_);
}

Component* FindIndex::FirstOfKind(std::string_view kindName) const {
    for (const auto& bucket : buckets_) {
        if (!bucket.empty() && bucket.front()->kind_->name == kindName) return bucket.front();
    }
    return nullptr;
}

FindIndex::Query& FindIndex::QueryFor(std::type_index type, bool (*test)(Component*)) {
    Query& q = queries_[type];
    q.test = test;
    return q;
}

// A kind is decided by its first instance; an empty bucket waits until it has one.
void FindIndex::Refresh(Query& q) {
    for (; q.seen < buckets_.size(); ++q.seen) q.undecided.push_back(q.seen);
    for (auto it = q.undecided.begin(); it != q.undecided.end();) {
        auto& bucket = buckets_[*it];
        if (bucket.empty()) {
            ++it;
            continue;
        }
        if (q.test(bucket.front())) {
            q.matches.insert(std::upper_bound(q.matches.begin(), q.matches.end(), *it), *it);
        }
        it = q.undecided.erase(it);
    }
}

}  // namespace overmatch
