#pragma once
// Delayed and repeating calls of member operations, and delayed destroys, keyed by game time.
// Due entries fire in due-time order, ties in scheduling order. An entry whose component
// was destroyed is dropped when it comes due; a repeating one also stops once its object has
// left the active hierarchy. An entry never fires in the frame it was scheduled in, whichever
// phase scheduled it: a zero delay means the next frame.

#include "platform/engine/reflection/Id.h"

#include <cstdint>
#include <vector>

namespace overmatch {

class Component;
class World;

class Scheduler {
public:
    using Member = void (Component::*)();

    void Schedule(Component& target, Member fn, double due, double rate, std::uint32_t epoch);
    void ScheduleDestroy(Id object, double due);
    // Marks the start of a frame: what is scheduled from here on waits for a later frame.
    void BeginFrame() { frameStart_ = nextSequence_; }
    // Fires everything due at `now` that was scheduled before the frame began.
    void RunDue(World& world, double now);
    std::size_t PendingCount() const { return heap_.size(); }

private:
    // 48 bytes: the heap moves entries on every push and pop, so they are kept small.
    struct Entry {
        double due;
        std::uint64_t sequence;
        Id target;  // a component, or the object to destroy when fn is null
        Member fn;
        float rate;  // < 0: call once
        std::uint32_t epoch;
    };
    // Orders the heap so that the earliest due (then the first scheduled) is on top; a type
    // rather than a function pointer so that the heap algorithms inline it.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
    void Push(Entry e);

    std::vector<Entry> heap_;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t frameStart_ = 1;
};

}  // namespace overmatch
