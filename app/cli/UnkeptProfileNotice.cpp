/*
 * Compares the store's state with what was last said at the end of each frame, and prints only
 * when they differ. The constructor registers the notice with the world and the destructor removes
 * it, so the world, store and stream must outlive it.
 */
#include "cli/UnkeptProfileNotice.h"

#include "cli/ProfileProblems.h"
#include "platform/engine/core/World.h"
#include "platform/services/SqlitePreferenceStore.h"

#include <fmt/format.h>

#include <utility>

namespace overmatch {

UnkeptProfileNotice::UnkeptProfileNotice(World& world, const SqlitePreferenceStore& store,
                                         std::string shownPath, std::ostream& err)
    : world_(world), store_(store), shownPath_(std::move(shownPath)), err_(err) {
    world_.AddFrameService(*this);
}

UnkeptProfileNotice::~UnkeptProfileNotice() { world_.RemoveFrameService(*this); }

void UnkeptProfileNotice::OnFrameEnd(World&) {
    // A profile that cannot be written at all was said at the start of play.
    if (store_.access() != SqlitePreferenceStore::Access::ReadWrite) return;
    const bool unkept = store_.HoldsUnkeptChanges();
    // `said_` starts false, so a healthy profile prints nothing; frames reading false, true, true,
    // false print at the second and the fourth.
    if (unkept == said_) return;
    said_ = unkept;
    if (unkept) {
        err_ << fmt::format(
                    "overmatch: warning: the profile {} does not take what the game stores now{}; the game "
                    "plays "
                    "on and stores it again at the next frames\n",
                    shownPath_, UnkeptReason(store_))
             << std::flush;
    } else {
        err_ << fmt::format("overmatch: the profile {} takes what the game stores again\n", shownPath_)
             << std::flush;
    }
}

}  // namespace overmatch
