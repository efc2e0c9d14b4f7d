#pragma once
// Registers every component kind that the game's content may name: the engine's, the game's
// controllers and behaviours, and the host's smoke-scene behaviours.

namespace overmatch {

class KindRegistry;

void RegisterGameKinds(KindRegistry& kinds);

}  // namespace overmatch
