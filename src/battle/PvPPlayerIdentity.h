#pragma once
// On every player template of a match: the player's newly placed character is outlined for
// its first 3 s (the templates keep their outlines on), the span of its spawn protection.

#include "platform/effects/Outline.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

// How long a newly placed combatant stays outlined.
inline constexpr double kSpawnOutlineSeconds = 3;

// Turns every outline off, in order; the empty entries are skipped.
void DisableOutlines(const std::vector<Ref<Outline>>& outlines);

class PvPPlayerIdentity : public Component {
public:
    static constexpr std::string_view kKindName = "PvPPlayerIdentity";

    std::vector<Ref<Outline>> outlines;

    void OnEnable() override;

    static void Reflect(Reflector<PvPPlayerIdentity>& r) {
        r.Field("outlines", &PvPPlayerIdentity::outlines);
    }

private:
    Routine HideOutlines();
};

}  // namespace overmatch
