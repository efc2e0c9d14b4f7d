#include "platform/engine/core/Scheduler.h"

#include "platform/engine/core/World.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace overmatch {

std::uint64_t Scheduler::KeyOf(double due) { return due <= 0 ? 0 : std::bit_cast<std::uint64_t>(due); }

void Scheduler::Push(const Entry& e) {
    ++pending_;
    const std::uint64_t key = KeyOf(e.due);
    if (key <= base_) {
        overdue_.push_back(e);
    } else {
        PushToBucket(e, key);
    }
}

void Scheduler::PushToBucket(const Entry& e, std::uint64_t key) {
    const auto b = static_cast<unsigned>(std::bit_width(key ^ base_) - 1);
    buckets_[b].push_back(e);
    occupied_ |= std::uint64_t{1} << b;
}

void Scheduler::Schedule(Component& target, Member fn, double due, double rate, std::uint32_t epoch) {
    Push(Entry{due, nextSequence_++, target.id(), fn, static_cast<float>(rate), epoch});
}

void Scheduler::ScheduleDestroy(Id object, double due) {
    Push(Entry{due, nextSequence_++, object, nullptr, -1, 0});
}

void Scheduler::Take(const Entry& e, std::vector<Entry>& due) {
    if (e.sequence < frameStart_) {
        due.push_back(e);
        --pending_;
    } else {
        overdue_.push_back(e);
    }
}

void Scheduler::TakeDue(std::uint64_t limit, std::vector<Entry>& due) {
    std::size_t kept = 0;
    for (const Entry& e : overdue_) {
        if (KeyOf(e.due) <= limit && e.sequence < frameStart_) {
            due.push_back(e);
            --pending_;
        } else {
            overdue_[kept++] = e;
        }
    }
    overdue_.resize(kept);
    if (limit <= base_) return;

    // The buckets below the highest bit where the limit differs from base_ hold keys below the
    // limit; that bit's bucket holds keys on both sides; the ones above hold keys beyond it.
    const auto top = static_cast<unsigned>(std::bit_width(limit ^ base_) - 1);
    for (std::uint64_t below = occupied_ & ((std::uint64_t{1} << top) - 1); below; below &= below - 1) {
        auto& bucket = buckets_[static_cast<unsigned>(std::countr_zero(below))];
        for (const Entry& e : bucket) Take(e, due);
        bucket.clear();
    }
    occupied_ &= ~((std::uint64_t{2} << top) - 1);
    scan_.clear();
    std::swap(scan_, buckets_[top]);
    // What stays is above the limit and now differs from it below bit `top`.
    base_ = limit;
    for (const Entry& e : scan_) {
        const std::uint64_t key = KeyOf(e.due);
        if (key <= limit) {
            Take(e, due);
        } else {
            PushToBucket(e, key);
        }
    }
}

void Scheduler::RunDue(World& world, double now) {
    // A call that steps the world comes back here: the list in hand belongs to this call alone.
    std::vector<Entry> due = std::move(spare_);
    due.clear();
    TakeDue(KeyOf(now + World::kTimeEpsilon), due);
    std::sort(due.begin(), due.end(), Earlier{});
    for (Entry& e : due) {
        if (!e.fn) {
            if (GameObject* o = world.ResolveGameObject(e.target)) world.Destroy(*o);
            continue;
        }
        Component* c = world.ResolveComponent(e.target);
        if (!c) continue;
        const bool repeating = e.rate >= 0;
        if (repeating && c->epoch_ != e.epoch) continue;
        (c->*e.fn)();
        // The component outlives this frame (destroys are deferred), so it is safe to look again.
        if (repeating && c->epoch_ == e.epoch) {
            e.due += e.rate;
            if (e.due < now) e.due = now;
            e.sequence = nextSequence_++;
            Push(e);
        }
    }
    spare_ = std::move(due);
}

}  // namespace overmatch
