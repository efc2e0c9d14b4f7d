#pragma once
// The choice of side for team battle. The terrorists stay locked until the player has won two
// team battles. A choice stores both the match's side and the menus' side at once, then, after
// a pause of two to three seconds with a loading look (nothing loads meanwhile), hands over to
// the character shop of that side.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class InfoDialoge;
class PvPCharacterSelection;

class PvPSquadSelection : public Component {
public:
    static constexpr std::string_view kKindName = "PvPSquadSelection";

    // The team-battle wins that unlock the terrorists.
    static constexpr int kWinsToUnlockTerrorists = 2;
    static constexpr float kShopDelayMin = 2.0f;
    static constexpr float kShopDelayMax = 3.0f;

    Ref<GameObject> terroristButton;
    Ref<GameObject> selectedTerroristButton;
    Ref<GameObject> antiTerroristButton;
    Ref<GameObject> selectedantiTerroristButton;
    Ref<GameObject> dummyLoading;
    Ref<PvPCharacterSelection> characterSelection;
    Ref<InfoDialoge> infoDia;

    void OnEnable() override;

    void SelectTerrorist();
    void SelectAntiTerrorist();
    void OpenCharacterSelection();

    static void Reflect(Reflector<PvPSquadSelection>& r);

private:
    void Choose(bool anti);
};

}  // namespace overmatch
