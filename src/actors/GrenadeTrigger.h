#pragma once
// A shootable barrel or charge: every gunshot that meets its own collider takes `damageScale`
// off its health, and when none is left it sets off its grenade, loses its highlight and, as
// a "Barrel", hides its intact model (its first child). Hits after that do nothing.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/kit/Grenade.h"

#include <string_view>

namespace overmatch {

class GrenadeTrigger : public Component {
public:
    static constexpr std::string_view kKindName = "GrenadeTrigger";
    static constexpr std::string_view kBarrelTag = "Barrel";

    Ref<Grenade> grenade;
    int health = 100;
    int damageScale = 10;
    int currentHealth = 100;
    bool destroyed = false;

    void Start() override;
    void OnHitGrenade();

    static void Reflect(Reflector<GrenadeTrigger>& r) {
        r.Field("grenade", &GrenadeTrigger::grenade)
            .Field("health", &GrenadeTrigger::health)
            .Field("damageScale", &GrenadeTrigger::damageScale)
            .Live("currentHealth", &GrenadeTrigger::currentHealth)
            .Live("destroyed", &GrenadeTrigger::destroyed)
            .Handler("OnHitGrenade", &GrenadeTrigger::OnHitGrenade);
    }
};

}  // namespace overmatch
