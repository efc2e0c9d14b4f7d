#pragma once
// A diagnostic that goes with the energy keeper: when the space key goes down it logs how
// far twelve hours ahead lies, in date-time ticks of 100 ns and then in hours. It changes
// nothing.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class TimeTesting : public Component {
public:
    static constexpr std::string_view kKindName = "TimeTesting";
    static constexpr std::string_view kKey = "space";

    void Update() override;
};

}  // namespace overmatch
