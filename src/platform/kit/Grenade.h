#pragma once
// A charge that explodes once activated: after its fuse it spawns its effect and takes
// `damage` from every character with a collider within `radius`, each once. Explosives of a
// level (vehicles, barrels) activate it when they are shot to pieces.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/events/Event.h"

#include <string_view>

namespace overmatch {

class Grenade : public Component {
public:
    static constexpr std::string_view kKindName = "Grenade";

    float radius = 5;   // metres
    float damage = 80;  // taken from each character within the radius
    float fuse = 0;     // seconds of game time from activation to the blast
    TemplateRef effect;
    Event<> onExplode;

    bool activated() const { return activatedAt_ >= 0; }
    bool exploded() const { return exploded_; }
    // Lights the fuse; a second activation changes nothing.
    void Activate();

    void Update() override;

    static void Reflect(Reflector<Grenade>& r) {
        r.Field("radius", &Grenade::radius)
            .Field("damage", &Grenade::damage)
            .Field("fuse", &Grenade::fuse)
            .Field("effect", &Grenade::effect)
            .Field("onExplode", &Grenade::onExplode)
            .Live("activated", &Grenade::activated)
            .Live("exploded", &Grenade::exploded)
            .Handler("Activate", &Grenade::Activate);
    }

private:
    void Explode();

    double activatedAt_ = -1;
    bool exploded_ = false;
};

}  // namespace overmatch
