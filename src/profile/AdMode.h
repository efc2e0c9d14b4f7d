#pragma once
// Whether the advert networks run with test adverts or live ones; set with the scene.

namespace overmatch {

enum class AdMode : int {
    TestMode = 0,
    LiveMode = 1,
};

}  // namespace overmatch
