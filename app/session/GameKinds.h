#pragma once
// Registers every component kind that the game's content may name: the engine's, the kit's and
// the effects', each game folder's (each registers its own), and the host's smoke-scene
// behaviours.

namespace overmatch {

class KindRegistry;

void RegisterGameKinds(KindRegistry& kinds);

}  // namespace overmatch
