#pragma once
// Owns the frames of every running routine and resumes them in the routine phase of a frame.
// A routine whose component is destroyed, or whose object has been deactivated since it
// started, is destroyed at that point: never while it runs.

#include "platform/engine/core/Routine.h"
#include "platform/engine/reflection/Id.h"

#include <cstdint>
#include <vector>

namespace overmatch {

class Component;
class World;

class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    void Start(World& world, Component& owner, Routine routine);
    void ResumeDue(World& world);
    std::size_t RunningCount() const { return running_.size(); }
    void Clear();

private:
    struct Running {
        Routine::Handle handle;
        Id owner;
        std::uint32_t epoch;
        double until = 0;               // for Seconds waits, in game time
        std::uint64_t suspendedAt = 0;  // frame of the suspension
    };
    // Resumes one routine; false when it has finished (and its frame is destroyed).
    bool Step(World& world, Running& r);

    std::vector<Running> running_;
};

}  // namespace overmatch
