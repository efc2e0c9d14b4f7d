/*
 * Adds the campaign's component types to the registry it is given, one Add per type, with the type
 * as the template argument. A new campaign component needs its include and its Add here before
 * content can name it.
 */
#include "campaign/CampaignKinds.h"

#include "campaign/GameDifficultyMenu.h"
#include "campaign/GameStateManager.h"
#include "campaign/InfoDialoge.h"
#include "campaign/LeveFailWaitRadial.h"
#include "campaign/LevelLoader.h"
#include "campaign/LevelManager.h"
#include "campaign/LevelObjective.h"
#include "campaign/LevelProgress.h"
#include "campaign/SurvivalMode.h"
#include "platform/engine/content/KindRegistry.h"

namespace overmatch {

void RegisterCampaignKinds(KindRegistry& kinds) {
    kinds.Add<GameDifficultyMenu>();
    kinds.Add<GameStateManager>();
    kinds.Add<InfoDialoge>();
    kinds.Add<LeveFailWaitRadial>();
    kinds.Add<LevelLoader>();
    kinds.Add<LevelManager>();
    kinds.Add<LevelObjective>();
    kinds.Add<LevelProgress>();
    kinds.Add<SurvivalMode>();
}

}  // namespace overmatch
