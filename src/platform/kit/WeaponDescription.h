#pragma once
// One weapon of a character's inventory, as content authors it: what drawing it makes of the
// character's gun.

#include "platform/engine/reflection/Reflector.h"

#include <string>

namespace overmatch {

struct WeaponDescription {
    std::string name;
    float damage = 10;
    float fireInterval = 0.15f;  // seconds of game time between shots
    int clipSize = 30;
    std::string templateName;  // the weapon's model, for a front end that shows one

    static void Reflect(Reflector<WeaponDescription>& r) {
        r.Field("name", &WeaponDescription::name)
            .Field("damage", &WeaponDescription::damage)
            .Field("fireInterval", &WeaponDescription::fireInterval)
            .Field("clipSize", &WeaponDescription::clipSize)
            .Field("templateName", &WeaponDescription::templateName);
    }
};

}  // namespace overmatch
