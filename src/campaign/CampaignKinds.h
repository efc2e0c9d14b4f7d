#pragma once
// Registers every component kind of the campaign (the level controller, its level and its
// screens) so that content may name them. Its scene rules are LevelSceneRules().

namespace overmatch {

class KindRegistry;

void RegisterCampaignKinds(KindRegistry& kinds);

}  // namespace overmatch
