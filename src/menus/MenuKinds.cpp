/*
 * Makes the menu components known to the kind registry, one call per class. The kind is given as a
 * template argument, so no component object is needed here, and each class must be fully declared,
 * hence the long include list.
 */
#include "menus/MenuKinds.h"

#include "menus/CharacterSelection.h"
#include "menus/CharacterTest.h"
#include "menus/EnergyBar.h"
#include "menus/EnvPatchLoader.h"
#include "menus/GearSelection.h"
#include "menus/HideSceneObject.h"
#include "menus/LevelSelect.h"
#include "menus/MainMenu.h"
#include "menus/NameManager.h"
#include "menus/OnOffManager.h"
#include "menus/PrivacyPolicy.h"
#include "menus/PvPCharacterSelection.h"
#include "menus/PvPEnvironmentSelection.h"
#include "menus/PvPMainMenu.h"
#include "menus/PvPSquadSelection.h"
#include "menus/RateUs.h"
#include "menus/Settings.h"
#include "menus/SkyboxManager.h"
#include "menus/SliderSettings.h"
#include "menus/SlidersScript.h"
#include "menus/Splash.h"
#include "menus/TimeTesting.h"
#include "menus/Tips.h"
#include "menus/TopBarScript.h"
#include "platform/engine/content/KindRegistry.h"

namespace overmatch {

// A new menu component needs both an include and a line here, or content cannot name it. The calls
// follow the order of the includes, which makes a missing one easy to spot. The registry belongs
// to the caller and has to be filled before content that uses these kinds is read.
void RegisterMenuKinds(KindRegistry& kinds) {
    kinds.Add<CharacterSelection>();
    kinds.Add<CharacterTest>();
    kinds.Add<EnergyBar>();
    kinds.Add<EnvPatchLoader>();
    kinds.Add<GearSelection>();
    kinds.Add<HideSceneObject>();
    kinds.Add<LevelSelect>();
    kinds.Add<MainMenu>();
    kinds.Add<NameManager>();
    kinds.Add<OnOffManager>();
    kinds.Add<PrivacyPolicy>();
    kinds.Add<PvPCharacterSelection>();
    kinds.Add<PvPEnvironmentSelection>();
    kinds.Add<PvPMainMenu>();
    kinds.Add<PvPSquadSelection>();
    kinds.Add<RateUs>();
    kinds.Add<Settings>();
    kinds.Add<SkyboxManager>();
    kinds.Add<SliderSettings>();
    kinds.Add<SlidersScript>();
    kinds.Add<Splash>();
    kinds.Add<TimeTesting>();
    kinds.Add<Tips>();
    kinds.Add<TopBarScript>();
}

}  // namespace overmatch
