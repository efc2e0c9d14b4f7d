#pragma once
// The top bar every menu screen shows: the player's name and cash, and an energy meter that
// always reads full. Screens call Initialization after anything that changes cash or the name;
// the name labels on show (the preview figure's) are written again with it.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

class Image;
class Text;

class TopBarScript : public Component {
public:
    static constexpr std::string_view kKindName = "TopBarScript";

    Ref<Text> nameText;  // may be empty: such a bar shows no name
    Ref<Text> cashText;
    Ref<GameObject> energyBar;
    Ref<Image> energyBarImg;
    // The energy meter's direct children, gathered once when the bar is created.
    std::vector<Ref<GameObject>> childs;

    void Awake() override;
    void OnEnable() override;

    void Initialization();
    void InitEnergyBar();
    // The meter's tap handler. The meter is never interactable, so a tap has nothing to do.
    void GetEnergyBarInfo() {}

    static void Reflect(Reflector<TopBarScript>& r) {
        r.Field("nameText", &TopBarScript::nameText)
            .Field("cashText", &TopBarScript::cashText)
            .Field("energyBar", &TopBarScript::energyBar)
            .Field("energyBarImg", &TopBarScript::energyBarImg)
            .Handler("Initialization", &TopBarScript::Initialization)
            .Handler("GetEnergyBarInfo", &TopBarScript::GetEnergyBarInfo);
    }
};

}  // namespace overmatch
