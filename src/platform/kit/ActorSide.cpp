/*
 * Decides whether two objects are enemies by comparing side numbers, so an object is never its own
 * opponent.
 */
#include "platform/kit/ActorSide.h"

#include "platform/engine/core/GameObject.h"

namespace overmatch {

bool ActorSide::AreOpponents(const GameObject& a, const GameObject& b) {
    const ActorSide* sa = a.GetComponent<ActorSide>();
    const ActorSide* sb = b.GetComponent<ActorSide>();
    return sa && sb && sa->side != sb->side;
}

}  // namespace overmatch
