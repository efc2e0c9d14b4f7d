#pragma once
// Test fixtures for the shooter kit: a world with the kit's rules at hand, and characters
// built the way the templates build them (motor, health, side, a body box, a gun child).

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "platform/kit/KitRules.h"
#include "platform/kit/WeaponDescription.h"

#include <gtest/gtest.h>

#include <string>

namespace overmatch::test {

// Owns code listeners of events in tests.
class ListenerOwner : public Component {};

class KitWorld : public ::testing::Test {
protected:
    World world{7};
    KitRules& rules = world.State<KitRules>();

    // Stands at `position` facing +z; its box is 0.6 × 1.8 × 0.6 m on its feet, its gun at
    // chest height, unlimited clip and no interval unless a test sets them.
    GameObject& Character(const std::string& name, Vec3 position, int side = 2, float health = 100) {
        GameObject& c = world.CreateObject(name);
        c.transform().SetPosition(position);
        c.AddComponent<CharacterMotor>();
        auto& h = c.AddComponent<CharacterHealth>();
        h.health = h.maximumHealth = health;
        c.AddComponent<ActorSide>().side = side;
        auto& box = c.AddComponent<BoxCollider>();
        box.center = {0, 0.9f, 0};
        box.size = {0.6f, 1.8f, 0.6f};
        GameObject& g = world.CreateObject("Gun", &c);
        g.transform().SetLocalPosition({0, 1.2f, 0.4f});
        g.AddComponent<Gun>().Configure(Weapon(10, 0, 1000));
        return c;
    }

    static WeaponDescription Weapon(float damage, float fireInterval, int clipSize) {
        WeaponDescription w;
        w.name = "Test Rifle";
        w.damage = damage;
        w.fireInterval = fireInterval;
        w.clipSize = clipSize;
        return w;
    }

    GameObject& Wall(const std::string& name, Vec3 position, Vec3 size) {
        GameObject& w = world.CreateObject(name);
        w.transform().SetPosition(position);
        w.AddComponent<BoxCollider>().size = size;
        return w;
    }

    static CharacterHealth& HealthOf(const GameObject& c) { return *c.GetComponent<CharacterHealth>(); }
    static CharacterMotor& MotorOf(const GameObject& c) { return *c.GetComponent<CharacterMotor>(); }
    static Gun& GunOf(const GameObject& c) { return *c.GetComponentInChildren<Gun>(true); }

    Component& Owner() { return world.CreateObject("Listener").AddComponent<ListenerOwner>(); }

    // Whole frames until `seconds` of game time have passed at time scale 1.
    void Play(double seconds) { world.Advance(seconds); }
};

}  // namespace overmatch::test
