/*
 * Passes the component types of team battle to the registry one by one, as template arguments. A
 * new battle component needs its own line here before content can name it.
 */
#include "battle/BattleKinds.h"

#include "battle/OutlineDisabler.h"
#include "battle/PvPCharacterIdentity.h"
#include "battle/PvPEnemyType.h"
#include "battle/PvPGameStateManager.h"
#include "battle/PvPMatchManager.h"
#include "battle/PvPPlayerIdentity.h"
#include "battle/RandomBody.h"
#include "platform/engine/content/KindRegistry.h"

namespace overmatch {

void RegisterBattleKinds(KindRegistry& kinds) {
    kinds.Add<PvPMatchManager>();
    kinds.Add<PvPGameStateManager>();
    kinds.Add<PvPEnemyType>();
    kinds.Add<PvPCharacterIdentity>();
    kinds.Add<PvPPlayerIdentity>();
    kinds.Add<RandomBody>();
    kinds.Add<OutlineDisabler>();
}

}  // namespace overmatch
