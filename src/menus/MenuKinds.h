#pragma once
// Registers every component kind of the menus (the start-up screen, the home screen, the
// selection and settings screens) so that content may name them. Their scene rules are
// StartUpSceneRules().

namespace overmatch {

class KindRegistry;

void RegisterMenuKinds(KindRegistry& kinds);

}  // namespace overmatch
