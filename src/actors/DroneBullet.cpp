/*
 * Steers a projectile at the player and ends it on a hit or after its lifetime. OnEnable finds the
 * body and the player, FixedUpdate turns and moves it, and OnCollisionEnter deals the damage. Both
 * ways out go through Remove, whose flag makes the physics callbacks ignore the object from then
 * on.
 */
#include "actors/DroneBullet.h"

#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/HitInfo.h"

namespace overmatch {
namespace {

constexpr std::string_view kPlayerTag = "Player";

// Depth first, parent before children: an inactive object rules out its whole branch, and the
// first match in tree order wins.
GameObject* FindActiveTagged(GameObject& o, std::string_view tag) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.CompareTag(tag)) return &o;
    for (Transform* child : o.transform().children()) {
        if (GameObject* found = FindActiveTagged(child->gameObject(), tag)) return found;
    }
    return nullptr;
}

GameObject* FindPlayer(World& world) {
    for (GameObject* root : world.Roots()) {
        if (GameObject* found = FindActiveTagged(*root, kPlayerTag)) return found;
    }
    return nullptr;
}

}  // namespace

void DroneBullet::OnEnable() {
    rigidBody = GetComponent<Rigidbody>();
    player = FindPlayer(world());
}

void DroneBullet::FixedUpdate() {
    if (removed_) return;
    const GameObject* target = player.Get();
    if (!target) {
        world().log().Error("PLayer Not Found");
        // A player found now is followed from the next step; this one ends without moving.
        player = FindPlayer(world());
        return;
    }
    const float step = static_cast<float>(World::kFixedStep);
    // At the player's own position there is no direction to turn to: keep the heading.
    transform().LookAt(target->transform().position());
    // Speed times step gives the distance: at 10 m/s a step of 0.02 s covers 0.2 m.
    const Vec3 next = transform().position() + transform().forward() * (kSpeed * step);
    if (Rigidbody* body = rigidBody.Get()) {
        body->MovePosition(next);
    } else {
        transform().SetPosition(next);
    }
    // Steps that found no target returned above, so they do not count towards the lifetime.
    lifetime += step;
    if (lifetime > maxLifetime) Remove();
}

void DroneBullet::OnCollisionEnter(const Collision& collision) {
    // Removal waits for the end of the frame: a second contact before then is not a second hit.
    if (removed_) return;
    GameObject* other = collision.gameObject.Get();
    if (!other || !other->CompareTag(kPlayerTag)) return;
    world().log().Info("PLayer Detect");
    // The tag must be on the touched object itself, but its health may sit on a parent. With no
    // health found the projectile still goes, dealing nothing.
    CharacterHealth* health = other->GetComponentInParent<CharacterHealth>();
    if (!health) {
        Remove();
        return;
    }
    HitInfo hit;
    // A collision may list no contacts, and front() on an empty list is undefined; the
    // projectile's own position stands in.
    hit.point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    hit.normal = {1, 1, 1};
    hit.damage = kDamage;
    hit.attacker = Ref<GameObject>(gameObject());
    hit.target = Ref<GameObject>(*other);
    hit.type = HitType::Pistol;
    hit.reactionDelay = kReactionDelay;
    world().log().Info("Giver Damage To player");
    health->Damage(hit);
    Remove();
}

void DroneBullet::Remove() {
    // Set before Destroy because more physics steps may run in the same frame, and they must not
    // move the projectile further.
    removed_ = true;
    world().Destroy(gameObject());
}

}  // namespace overmatch
