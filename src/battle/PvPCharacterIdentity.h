#pragma once
// On every computer-controlled combatant template of a match: the team marker over the
// combatant, hidden while the copy is set up and shown 0.1 s after its activation in its
// team's look (blue for a teammate of the player, red for an opponent, the template's own for
// neither), and its outline, on for the first 3 s. The match sets the team flag just after
// the spawn, which activates the copy: the wait is what lets the marker read the flag.

#include "platform/effects/Outline.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Image.h"

#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class PvPEnemyType;

class PvPCharacterIdentity : public Component {
public:
    static constexpr std::string_view kKindName = "PvPCharacterIdentity";

    // How long after its activation the marker shows.
    static constexpr double kMarkerDelay = 0.1;

    Ref<Image> dot;    // the marker; its sprite is its look
    std::string red;   // an opponent's look
    std::string blue;  // a teammate's look
    std::vector<Ref<Outline>> outlines;

    void Awake() override;
    void OnEnable() override;

    static void Reflect(Reflector<PvPCharacterIdentity>& r) {
        r.Field("dot", &PvPCharacterIdentity::dot)
            .Field("red", &PvPCharacterIdentity::red)
            .Field("blue", &PvPCharacterIdentity::blue)
            .Field("outlines", &PvPCharacterIdentity::outlines);
    }

private:
    Routine ShowMarker();
    Routine HideOutlines();

    Ref<PvPEnemyType> type_;
};

}  // namespace overmatch
