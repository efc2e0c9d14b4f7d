#include "profile/ProfileFrameCommit.h"

#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

namespace overmatch {

ProfileFrameCommit::~ProfileFrameCommit() {
    if (world_) world_->RemoveFrameService(*this);
}

void ProfileFrameCommit::Install(World& world) {
    auto& commit = world.State<ProfileFrameCommit>();
    if (commit.world_) return;
    commit.world_ = &world;
    world.AddFrameService(commit);
}

void ProfileFrameCommit::OnFrameEnd(World& world) {
    // A store that fails to commit logs why and says so in its own writeFailed().
    CommitProfile(world);
}

}  // namespace overmatch
