#pragma once
// Registers every component kind of team battle so that content may name them.

namespace overmatch {

class KindRegistry;

void RegisterBattleKinds(KindRegistry& kinds);

}  // namespace overmatch
