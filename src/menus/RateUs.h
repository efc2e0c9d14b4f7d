#pragma once
// The rate-the-game dialog: it always opens on its first page (does the player like the
// game?); the rating button remembers that the player has rated before it sends them to the
// store, so the offer stops even when the store cannot be opened. The page switch and the
// "later" path are bindings of the scene.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class RateUs : public Component {
public:
    static constexpr std::string_view kKindName = "RateUs";

    Ref<GameObject> likeScreen;
    Ref<GameObject> rateScreen;

    void OnEnable() override;

    void RateUsButton();
    // The "never" path: the offer stops without a rating.
    void SetRatePref();

    static void Reflect(Reflector<RateUs>& r) {
        r.Field("likeScreen", &RateUs::likeScreen)
            .Field("rateScreen", &RateUs::rateScreen)
            .Handler("RateUsButton", &RateUs::RateUsButton)
            .Handler("SetRatePref", &RateUs::SetRatePref);
    }
};

}  // namespace overmatch
