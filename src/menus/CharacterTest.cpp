/*
 * Turns on the figure for the profile's selected character at start and makes its motor the follow
 * camera's target.
 */
#include "menus/CharacterTest.h"

#include "platform/engine/core/World.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/FollowCamera.h"
#include "profile/ProfileServices.h"

namespace overmatch {

void CharacterTest::Start() {
    const int i = Prefs(world()).GetCurrentlySelectedAntiTerroristCharacter();
    // The index comes from the profile, so it is checked against the list: with 4 figures, index 4
    // gives null, just as an unset entry does, and both end in the error below.
    GameObject* player = i >= 0 && i < static_cast<int>(players.size()) ? players[i].Get() : nullptr;
    if (!player) {
        world().log().Error("CharacterTest '{}': no figure for character {} ({} figures); nothing is shown",
                            gameObject().Path(), i, players.size());
        return;
    }
    player->SetActive(true);
    if (FollowCamera* camera = cam.Get()) {
        camera->target = player->GetComponent<CharacterMotor>();
    } else {
        world().log().Warning("CharacterTest '{}': no follow camera to put on the character",
                              gameObject().Path());
    }
}

}  // namespace overmatch
