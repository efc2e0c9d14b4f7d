/*
 * Finds the characters that a script's word stands for. Resolve sends the group words to Side and
 * the player's word to RequirePlayer; other names are looked up through ControlResolver, and the
 * search then climbs to the character. Nothing is cached here, so each answer fits the world at
 * the time of the call.
 */
#include "terminal/CharacterResolver.h"

#include "platform/engine/core/World.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/PlayerInput.h"
#include "terminal/ObjectName.h"
#include "terminal/TerminalText.h"
#include "terminal/TreeOrder.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

// Every character in play, in tree order.
std::vector<CharacterHealth*> InPlay(World& world) {
    std::vector<CharacterHealth*> found;
    WalkInTreeOrder(world, [&](GameObject& object) {
        // Children of an inactive object are inactive too, so the walk need not go below it.
        if (!object.activeInHierarchy()) return false;
        if (auto* health = object.GetComponent<CharacterHealth>()) found.push_back(health);
        return true;
    });
    return found;
}

// False when either one has no side. A character without an ActorSide is therefore an enemy, and a
// player without one has no allies.
bool OnSide(const GameObject& object, const ActorSide* side) {
    const ActorSide* own = object.GetComponent<ActorSide>();
    return side && own && own->side == side->side;
}

}  // namespace

CharacterHealth* CharacterResolver::Player() const {
    // A match's dead copy of the player lies for a while beside the new one: the living one
    // is the player's character.
    CharacterHealth* dead = nullptr;
    for (CharacterHealth* health : InPlay(world_)) {
        if (!health->gameObject().GetComponent<PlayerInput>()) continue;
        if (!health->isDead()) return health;
        // The first dead one in tree order is the answer only when no living one turns up.
        if (!dead) dead = health;
    }
    return dead;
}

CharacterHealth& CharacterResolver::RequirePlayer() const {
    CharacterHealth* player = Player();
    if (!player) throw CommandError("there is no player's character in play");
    return *player;
}

std::vector<Ref<CharacterHealth>> CharacterResolver::Side(bool allies) const {
    // Even `enemies` needs a player in play, because sides are judged against the player's.
    const CharacterHealth& player = RequirePlayer();
    const ActorSide* side = player.gameObject().GetComponent<ActorSide>();
    std::vector<Ref<CharacterHealth>> found;
    for (CharacterHealth* health : InPlay(world_)) {
        if (health == &player || health->isDead()) continue;
        // One test serves both groups: with allies false it keeps those for whom OnSide is false.
        if (OnSide(health->gameObject(), side) == allies) found.emplace_back(health);
    }
    return found;
}

std::vector<Ref<CharacterHealth>> CharacterResolver::Resolve(std::string_view name) const {
    switch (ObjectName::OfCharacter(name).form()) {
        case ObjectName::Form::Player:
            // This may be a dead character; the checks below apply to objects given by name.
            return {Ref<CharacterHealth>(&RequirePlayer())};
        case ObjectName::Form::Enemies:
            return Side(false);
        case ObjectName::Form::Allies:
            return Side(true);
        default:
            break;
    }
    GameObject& object = objects_.FindObject(name);
    CharacterHealth* health = object.GetComponentInParent<CharacterHealth>();
    if (!health) throw CommandError(fmt::format("{} is not a character", QuoteForTerminal(object.Path())));
    // From here on errors name the character found, which may be a parent of the object named.
    const std::string path = QuoteForTerminal(health->gameObject().Path());
    if (!health->gameObject().activeInHierarchy())
        throw CommandError(fmt::format("{} is not in play: it is inactive", path));
    if (health->isDead()) throw CommandError(fmt::format("{} is dead", path));
    return {Ref<CharacterHealth>(health)};
}

}  // namespace overmatch
