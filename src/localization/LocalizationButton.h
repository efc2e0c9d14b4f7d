#pragma once
// Draws the player's eye to the language button until the language panel has been seen once.

#include "platform/engine/core/Component.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class LocalizationButton : public Component {
public:
    static constexpr std::string_view kKindName = "LocalizationButton";

    Ref<Animator> anim;

    void OnEnable() override;
    void LanguageSeen();

    static void Reflect(Reflector<LocalizationButton>& r) {
        r.Field("anim", &LocalizationButton::anim).Handler("LanguageSeen", &LocalizationButton::LanguageSeen);
    }
};

}  // namespace overmatch
