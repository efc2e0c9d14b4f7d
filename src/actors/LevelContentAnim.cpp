/*
 * Each time the object is enabled, either triggers the intro or switches its animator off, by a
 * flag in the world's state that all instances share.
 */
#include "actors/LevelContentAnim.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

namespace overmatch {

bool LevelContentAnim::isPlayed() const { return world().State<LevelContentAnimStatics>().isPlayed; }

void LevelContentAnim::OnEnable() {
    Animator* animator = anim.Get();
    if (!animator) {
        world().log().Warning("LevelContentAnim on '{}' has no animator", gameObject().Path());
        return;
    }
    if (isPlayed()) {
        animator->SetEnabled(false);
    } else {
        animator->SetTrigger(std::string(kPlayTrigger));
    }
}

void LevelContentAnim::CompletedAnimation() {
    // Set at the end, not the start: an intro cut short plays again at the next enabling.
    world().State<LevelContentAnimStatics>().isPlayed = true;
    if (Animator* animator = anim.Get()) animator->SetEnabled(false);
}

}  // namespace overmatch
