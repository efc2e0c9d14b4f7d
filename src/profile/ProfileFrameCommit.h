#pragma once
// The game's group commit: what the game stores during a frame reaches the profile's file as
// one durable transaction when the frame ends, instead of one transaction, each with its sync
// of the file, per value. The store gathers the writes (SqlitePreferenceStore::DeferCommits);
// this service flushes the world's profile store (ProfileServices) at the end of every frame,
// suspended or not, so a frame's writes are on disk before the next frame begins.

#include "platform/engine/core/FrameService.h"

namespace overmatch {

class World;

class ProfileFrameCommit final : public FrameService {
public:
    ProfileFrameCommit() = default;
    ~ProfileFrameCommit() override;
    ProfileFrameCommit(const ProfileFrameCommit&) = delete;
    ProfileFrameCommit& operator=(const ProfileFrameCommit&) = delete;

    // Once per world, in its program-run state; installing again changes nothing.
    static void Install(World& world);

    void OnFrameEnd(World& world) override;

private:
    World* world_ = nullptr;
};

}  // namespace overmatch
