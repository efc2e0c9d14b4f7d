#pragma once
// Registers every component kind of the engine layer (widgets, audio, animator, camera,
// colliders and bodies) with a registry, so that content files may name them. The host adds
// the game's kinds on top.

namespace overmatch {

class KindRegistry;

void RegisterEngineKinds(KindRegistry& kinds);

}  // namespace overmatch
