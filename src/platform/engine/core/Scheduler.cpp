#include "platform/engine/core/Scheduler.h"

#include "platform/engine/core/World.h"

#include <algorithm>

namespace overmatch {

void Scheduler::Push(Entry e) {
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::Schedule(Component& target, Member fn, double due, double rate, std::uint32_t epoch) {
    Push(Entry{due, nextSequence_++, target.id(), fn, static_cast<float>(rate), epoch});
}

void Scheduler::ScheduleDestroy(Id object, double due) {
    Push(Entry{due, nextSequence_++, object, nullptr, -1, 0});
}

void Scheduler::RunDue(World& world, double now) {
    // Due entries scheduled in this frame are set aside and put back afterwards: one scheduled
    // early in the frame (from a start) may be due before entries that are to fire now.
    std::vector<Entry> waiting;
    while (!heap_.empty()) {
        if (heap_.front().due > now + World::kTimeEpsilon) break;
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Entry e = heap_.back();
        heap_.pop_back();
        if (e.sequence >= frameStart_) {
            waiting.push_back(e);
            continue;
        }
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
    for (const Entry& e : waiting) Push(e);
}

}  // namespace overmatch
