#pragma once
// A platform service that needs the frame loop for itself: it runs once at the start of every
// frame, before the scene and the game, and once at its end, after the destroy sweep, also
// while the game is suspended. Its clock is the world's unscaled time. A service registers with
// World::AddFrameService and must be removed (RemoveFrameService) before it is destroyed; one held in the
// world's program-run state may remove itself in its destructor, as the registry outlives that state.

namespace overmatch {

class World;

class FrameService {
public:
    virtual ~FrameService() = default;
    virtual void OnFrame(World&) {}
    // The last thing a frame does: what the frame changed is final by then.
    virtual void OnFrameEnd(World&) {}

protected:
    FrameService() = default;
    FrameService(const FrameService&) = default;
    FrameService& operator=(const FrameService&) = default;
};

}  // namespace overmatch
