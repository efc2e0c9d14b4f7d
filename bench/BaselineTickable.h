#pragma once
// The plain baseline of the dispatch benchmark: an interface with a virtual per-frame call.
// Its implementations live in BaselineTickable.cpp so that the loop calling them cannot see
// an override and turn the virtual call into an inlined guess, just as the world's tick loop
// cannot see the behaviours it calls.

#include <cstdint>
#include <memory>

namespace overmatch {

class BaselineTickable {
public:
    virtual ~BaselineTickable() = default;
    virtual void Tick() = 0;
    virtual std::uint64_t count() const = 0;
};

// Counts its ticks in a member, the same work as the engine side's behaviour. A
// behaviour-sized one is as large as a behaviour with one member and keeps its count at the
// same distance from the start, so it touches the same cache lines per tick.
std::unique_ptr<BaselineTickable> MakeBaselineCounter(bool behaviourSized = false);

}  // namespace overmatch
