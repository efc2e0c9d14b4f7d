#pragma once
// Tells the player of `play` or `serve`, as it happens, that the profile's file stopped taking what the game
// stores (a full disk, an I/O error) and, once a later frame's commit gets through, that it takes
// it again: the game plays on either way, and the store keeps the frames' writes to try again.
// Each change is said once, on the error stream, after the frame's commit.

#include "platform/engine/core/FrameService.h"

#include <ostream>
#include <string>

namespace overmatch {

class SqlitePreferenceStore;
class World;

class UnkeptProfileNotice final : public FrameService {
public:
    UnkeptProfileNotice(World& world, const SqlitePreferenceStore& store, std::string shownPath,
                        std::ostream& err);
    ~UnkeptProfileNotice() override;
    UnkeptProfileNotice(const UnkeptProfileNotice&) = delete;
    UnkeptProfileNotice& operator=(const UnkeptProfileNotice&) = delete;

    void OnFrameEnd(World& world) override;

private:
    World& world_;
    const SqlitePreferenceStore& store_;
    std::string shownPath_;
    std::ostream& err_;
    bool said_ = false;
};

}  // namespace overmatch
