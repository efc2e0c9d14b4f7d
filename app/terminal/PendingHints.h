#pragma once
// What a person at the terminal waits for without knowing it: time stands still at the prompt,
// so the screen says what only time will end and how long it has left — the start-up screen's
// load, the name dialog's field and button, the walk to the next cover. The start of what has
// no clock of its own in the game (when the start-up screen or the name dialog came up) is
// noted at the start of each frame, so the hints are read off the frames that ran.

#include "platform/engine/core/FrameService.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string>
#include <vector>

namespace overmatch {

class World;

class PendingHints : public FrameService {
public:
    // Registers with the world's frames; must not outlive `world`.
    explicit PendingHints(World& world);
    ~PendingHints() override;
    PendingHints(const PendingHints&) = delete;
    PendingHints& operator=(const PendingHints&) = delete;

    void OnFrame(World& world) override;

    // One line for each thing pending now, e.g. "loading 30 %, the menus open in 2.1 s".
    std::vector<std::string> Lines() const;

private:
    World& world_;
    Ref<GameObject> startUp_;  // the start-up screen last seen, and when it came
    double startUpSince_ = 0;
    Ref<GameObject> nameDialog_;  // the name dialog while it waits for its field, and since when
    double nameDialogSince_ = 0;
};

}  // namespace overmatch
