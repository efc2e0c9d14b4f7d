#pragma once
// Registers every component kind of the shooter kit so that content may name them.

namespace overmatch {

class KindRegistry;

void RegisterKitKinds(KindRegistry& kinds);

}  // namespace overmatch
