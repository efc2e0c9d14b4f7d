#pragma once
// Delayed and repeating calls of member operations, and delayed destroys, keyed by game time.
// Due entries fire in due-time order, ties in scheduling order. An entry whose component
// was destroyed is dropped when it comes due; a repeating one also stops once its object has
// left the active hierarchy. An entry never fires in the frame it was scheduled in, whichever
// phase scheduled it: a zero delay means the next frame.
//
// Game time only runs forward, so the entries are kept in a radix heap rather than a binary
// one: each frame takes out everything due at once, and an entry costs a few sequential moves
// between buckets over its life instead of a walk down a heap at every push and pop. The due
// entries of a frame are then sorted, few as they are, into firing order.

#include "platform/engine/reflection/Id.h"

#include <array>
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
    std::size_t PendingCount() const { return pending_; }

private:
    // 48 bytes, moved a few times on the way to firing, so they are kept small.
    struct Entry {
        double due;
        std::uint64_t sequence;
        Id target;  // a component, or the object to destroy when fn is null
        Member fn;
        float rate;  // < 0: call once
        std::uint32_t epoch;
    };
    struct Earlier {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        }
    };

    // Non-negative doubles order as their bit patterns do; anything not above zero is due at
    // once, and a NaN never is.
    static std::uint64_t KeyOf(double due);
    void Push(const Entry& e);
    void PushToBucket(const Entry& e, std::uint64_t key);
    // Moves every entry whose key is at most `limit` and that may fire now into `due`.
    void TakeDue(std::uint64_t limit, std::vector<Entry>& due);
    void Take(const Entry& e, std::vector<Entry>& due);

    // Entries with keys at most base_: due, but scheduled in the frame that found them due (or
    // scheduled with a due time already passed). The next collection takes them.
    std::vector<Entry> overdue_;
    // Bucket b holds the entries whose key first differs from base_ (and is greater) at bit b;
    // bit b of occupied_ is set while it holds any.
    std::array<std::vector<Entry>, 64> buckets_;
    std::uint64_t occupied_ = 0;
    std::uint64_t base_ = 0;
    std::vector<Entry> scan_;   // the bucket being redistributed, kept for its capacity
    std::vector<Entry> spare_;  // the last frame's due list, kept for its capacity
    std::size_t pending_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t frameStart_ = 1;
};

}  // namespace overmatch
