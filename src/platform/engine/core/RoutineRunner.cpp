/*
 * Drives coroutines from their first step to their end. Start takes over the frame and runs it to
 * its first suspension; ResumeDue later checks each stored wait and calls Step for those that are
 * due. Step destroys a finished frame itself, and an empty handle marks an entry for removal.
 */
#include "platform/engine/core/RoutineRunner.h"

#include "platform/engine/core/World.h"

#include <exception>

namespace overmatch {

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
    for (auto& r : running_) {
        if (r.handle) r.handle.destroy();
    }
    running_.clear();
}

void RoutineRunner::Start(World& world, Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    if (!owner.gameObject().activeInHierarchy()) {
        world.log().Warning("a routine cannot start on '{}': the object is inactive",
                            owner.gameObject().name());
        handle.destroy();
        return;
    }
    // The epoch is copied now; once the owner's differs, ResumeDue destroys the routine instead of
    // resuming it.
    Running r{handle, owner.id(), owner.epoch_};
    if (Step(world, r)) running_.push_back(r);
}

bool RoutineRunner::Step(World& world, Running& r) {
    // Clears the previous wait, so that an old one is not taken for the next.
    r.handle.promise().wait = RoutineWait{};
    r.handle.resume();
    if (r.handle.done()) {
        if (auto e = r.handle.promise().exception) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                world.log().Error("a routine ended with an exception: {}", ex.what());
            } catch (...) {
                world.log().Error("a routine ended with an unknown exception");
            }
        }
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    const RoutineWait& w = r.handle.promise().wait;
    r.suspendedAt = world.frameCount();
    // Turns the relative wait into a moment: Wait(0.5) at time 10 gives 10.5.
    if (w.kind == RoutineWait::Kind::Seconds) r.until = world.time() + w.seconds;
    return true;
}

void RoutineRunner::ResumeDue(World& world) {
    // Routines started during this pass are appended beyond n and first examined in the next call.
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Running r = running_[i];
        if (!r.handle) continue;
        Component* owner = world.ResolveComponent(r.owner);
        if (!owner || owner->epoch_ != r.epoch) {
            r.handle.destroy();
            running_[i].handle = {};
            continue;
        }
        const RoutineWait& w = r.handle.promise().wait;
        // Even Wait(0) therefore lasts until a later frame, whereas an operation that is done can
        // resume its routine in the same frame.
        const bool nextFrame = world.frameCount() > r.suspendedAt;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::Seconds:
                ready = nextFrame && world.time() + World::kTimeEpsilon >= r.until;
                break;
            case RoutineWait::Kind::Operation:
                ready = !w.operation || w.operation->isDone();
                break;
            case RoutineWait::Kind::NextFrame:
            case RoutineWait::Kind::None:
                ready = nextFrame;
                break;
        }
        if (!ready) continue;
        // Step may start new routines, which grows the vector: work on the copy, then store it.
        bool alive = Step(world, r);
        running_[i] = alive ? r : Running{};
    }
    // Entries are dropped after the loop, as erasing inside it would shift the positions still to
    // be visited.
    std::erase_if(running_, [](const Running& r) { return !r.handle; });
}

}  // namespace overmatch
