#pragma once
// Registers every component kind of the effects so that content may name them.

namespace overmatch {

class KindRegistry;

void RegisterEffectKinds(KindRegistry& kinds);

}  // namespace overmatch
