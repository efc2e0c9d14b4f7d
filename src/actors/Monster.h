#pragma once
// A launcher that spawns a projectile at a fixed rate for as long as it is active: one on the
// first frame after its start, then one every `fireRate` seconds of game time.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class Monster : public Component {
public:
    static constexpr std::string_view kKindName = "Monster";
    static constexpr float kFireRate = 0.5f;

    TemplateRef bullet;
    float fireRate = kFireRate;  // seconds between shots; set at start
    double nextFire = 0;         // game time after which the next shot is due

    void Start() override;
    void Update() override;
    void CheckIfTimeToFire();

    static void Reflect(Reflector<Monster>& r) {
        r.Field("bullet", &Monster::bullet)
            .Live("fireRate", &Monster::fireRate)
            .Live("nextFire", &Monster::nextFire);
    }
};

}  // namespace overmatch
