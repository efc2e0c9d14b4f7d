#pragma once
// Takes cover: while enabled, its character crouches in cover whenever its sight keeps an
// opponent, and stands up when it sees none or when this is disabled.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class AICover : public Component {
public:
    static constexpr std::string_view kKindName = "AICover";

    void Update() override;
    void OnDisable() override;
};

}  // namespace overmatch
