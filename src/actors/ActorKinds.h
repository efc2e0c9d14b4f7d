#pragma once
// Registers every component kind of the game's character behaviours in a level so that content
// may name them.

namespace overmatch {

class KindRegistry;

void RegisterActorKinds(KindRegistry& kinds);

}  // namespace overmatch
