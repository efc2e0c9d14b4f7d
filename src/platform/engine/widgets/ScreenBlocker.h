#pragma once
// Marks a panel that covers the whole screen, as a phone's dialogs and full-screen panels do:
// while it is up, a touch reaches only the controls inside it.
//
// Covering panels are drawn over the rest of the screen, wherever it sits in the tree (a
// control placed in the level, such as a cover's "Move up", lies under every one of them),
// and over one another in tree order: a later one, or one nested inside another, lies on top.
// Only the panel on top takes touches; every control outside it is covered.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class World;

class ScreenBlocker : public Component {
public:
    static constexpr std::string_view kKindName = "ScreenBlocker";

    // The covering panel on top now, among those enabled on objects active in the hierarchy;
    // null while none is up.
    static const ScreenBlocker* Topmost(World& world);
};

}  // namespace overmatch
