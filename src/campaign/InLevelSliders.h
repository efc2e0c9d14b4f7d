#pragma once
// What the level controller asks of the in-level settings panel (its sensitivity and
// view-distance sliders): load the stored values and apply them. The panel's component
// implements it; a level whose controller names no panel skips the step.

#include "platform/engine/Component.h"

namespace overmatch {

class InLevelSliders : public Component {
public:
    virtual void Initialization() = 0;

protected:
    InLevelSliders() = default;
};

}  // namespace overmatch
