#include "menus/TopBarScript.h"

#include "menus/EnergyBar.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/NameLabel.h"
#include "profile/ProfileServices.h"

#include <string>

namespace overmatch {

void TopBarScript::Awake() {
    childs.clear();
    if (GameObject* bar = energyBar.Get()) {
        for (Transform* child : bar->transform().children()) childs.emplace_back(&child->gameObject());
    }
}

void TopBarScript::OnEnable() { Initialization(); }

void TopBarScript::Initialization() {
    PlayerPrefsManager prefs = Prefs(world());
    if (Text* cash = cashText.Get()) {
        cash->text = std::to_string(prefs.GetCash());
    } else {
        world().log().Warning("TopBarScript '{}': no cashText", gameObject().Path());
    }
    if (Text* name = nameText.Get()) name->text = prefs.GetPlayerName();
    // The figure on show carries the player's name too; it follows a rename with the bar. A
    // hidden figure writes the name when it is shown again.
    for (NameLabel* label : world().FindObjectsOfType<NameLabel>()) label->Refresh();
    InitEnergyBar();
}

void TopBarScript::InitEnergyBar() {
    if (GameObject* bar = energyBar.Get()) {
        if (Button* button = bar->GetComponent<Button>()) button->interactable = false;
    }
    for (const Ref<GameObject>& child : childs) {
        if (GameObject* c = child.Get()) c->SetActive(false);
    }
    PlayerPrefsManager prefs = Prefs(world());
    // Energy never runs down: every refresh stores the full amount and the meter shows it as full.
    prefs.SetEnergy(EnergyBar::kFullEnergy);
    if (Image* fill = energyBarImg.Get()) {
        const float full = static_cast<float>(EnergyBar::kFullEnergy);
        fill->SetFillAmount(static_cast<float>(prefs.GetEnergy()) / full);
    }
}

}  // namespace overmatch
