#pragma once
// Whether the advert networks run with test adverts or live ones; set with the scene.

#include "platform/engine/reflection/FieldTraits.h"

#include <span>

namespace overmatch {

enum class AdMode : int {
    TestMode = 0,
    LiveMode = 1,
};

// Content may name the mode ("TestMode") as well as give its value.
inline constexpr EnumEntry<AdMode> kAdModeNames[] = {
    {"TestMode", AdMode::TestMode},
    {"LiveMode", AdMode::LiveMode},
};
constexpr std::span<const EnumEntry<AdMode>> EnumNameTable(AdMode) { return kAdModeNames; }

}  // namespace overmatch
