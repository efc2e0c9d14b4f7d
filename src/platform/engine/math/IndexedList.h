#pragma once
// An ordered list whose members keep their own place in it (in the member `Index`, -1 when
// not listed), so that taking one out needs no search and moves nothing: it leaves a hole
// (null) where it was. Holes at the end are dropped at once; the others are closed, keeping
// the order of the rest, once they are half the list or when Compact is called, so a removal
// costs constant time on average however long the list is. Walks over items() skip the holes,
// and last only until the next Add or Remove, which may move the members.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace overmatch {

template <typename T, std::int32_t T::*Index>
class IndexedList {
public:
    void Add(T& item) {
        item.*Index = static_cast<std::int32_t>(items_.size());
        items_.push_back(&item);
        ++live_;
    }

    // False, and nothing changes, when `item` is not listed.
    bool Remove(T& item) {
        if (item.*Index < 0) return false;
        items_[static_cast<std::size_t>(item.*Index)] = nullptr;
        item.*Index = -1;
        --live_;
        while (!items_.empty() && !items_.back()) items_.pop_back();
        if (live_ * 2 < items_.size()) Compact();
        return true;
    }

    void Compact() {
        if (live_ == items_.size()) return;
        std::size_t out = 0;
        for (T* item : items_) {
            if (!item) continue;
            item->*Index = static_cast<std::int32_t>(out);
            items_[out++] = item;
        }
        items_.resize(out);
    }

    // In the order they were added, with holes; the last one is never a hole.
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

private:
    std::vector<T*> items_;
    std::size_t live_ = 0;
};

}  // namespace overmatch
