#pragma once
// Test fixtures for physics: a behaviour that journals the trigger and collision hooks its
// object receives ("Zone.Enter(Ball)"), and a world set up for stepping physics by count.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace overmatch::test {

using Journal = std::vector<std::string>;

class PhysicsProbe : public Component {
public:
    static constexpr std::string_view kKindName = "PhysicsProbe";

    Journal* journal = nullptr;
    std::vector<Collision> collisions;
    // Run inside the hook, after it is journalled.
    std::function<void(PhysicsProbe&, Collider&)> onTriggerEnter;

    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other);
        if (onTriggerEnter) onTriggerEnter(*this, other);
    }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        journal->push_back(gameObject().name() + ".Collision(" + c.gameObject->name() + ")");
        collisions.push_back(c);
    }

private:
    void Note(const char* hook, Collider& other) {
        journal->push_back(gameObject().name() + "." + hook + "(" + other.gameObject().name() + ")");
    }
};

// Counts the physics steps: FixedUpdate runs right before each one.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class PhysicsWorld : public ::testing::Test {
protected:
    // The journal outlives the world: its teardown still ends trigger pairs.
    Journal journal;
    World world;
    StepCounter& counter = world.CreateObject("Clock").AddComponent<StepCounter>();

    // Runs whole frames until `n` more physics steps have run.
    void Steps(int n) {
        int target = counter.steps + n;
        while (counter.steps < target) world.Step();
    }

    GameObject& Box(const std::string& name, Vec3 position, Vec3 size = Vec3::One(), bool trigger = false) {
        auto& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    GameObject& Sphere(const std::string& name, Vec3 position, float radius = 0.5f, bool trigger = false) {
        auto& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return o;
    }
    Rigidbody& Body(GameObject& o, Vec3 velocity = {}, bool gravity = false) {
        auto& b = o.AddComponent<Rigidbody>();
        b.velocity = velocity;
        b.useGravity = gravity;
        return b;
    }
    PhysicsProbe& Probe(GameObject& o) {
        auto& p = o.AddComponent<PhysicsProbe>();
        p.journal = &journal;
        return p;
    }
};

}  // namespace overmatch::test
