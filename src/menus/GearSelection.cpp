#include "menus/GearSelection.h"

#include "platform/engine/core/World.h"

namespace overmatch {

void GearSelection::Start() { gunSelectionScreen = gameObject(); }

GameObject& GearSelection::screenRoot() const {
    GameObject* root = gunSelectionScreen.Get();
    return root ? *root : gameObject();
}

void GearSelection::Open(GameObject* from) {
    previousScreen = from;
    if (from) from->SetActive(false);
    screenRoot().SetActive(true);
}

void GearSelection::GoToPreviousScreen() {
    screenRoot().SetActive(false);
    if (GameObject* previous = previousScreen.Get()) {
        previous->SetActive(true);
    } else {
        world().log().Warning("GearSelection '{}': no previous screen to return to", gameObject().Path());
    }
}

}  // namespace overmatch
