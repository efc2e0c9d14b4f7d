#include "menus/TopBarScript.h"

#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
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
    prefs.SetEnergy(kFullEnergy);
    if (Image* fill = energyBarImg.Get()) {
        fill->SetFillAmount(static_cast<float>(prefs.GetEnergy()) / static_cast<float>(kFullEnergy));
    }
}

}  // namespace overmatch
