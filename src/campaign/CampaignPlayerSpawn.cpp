/*
 * Builds the player in one pass: it resolves the character template, instantiates and equips it,
 * hands it the start's route, then adds the camera and the view settings. The steps build on each
 * other, as the camera follows the new player's motor. Without a catalogue or a character the
 * result is empty; after that point a gap no longer stops the spawn.
 */
#include "campaign/CampaignPlayerSpawn.h"

#include "campaign/SelectedGun.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/Camera.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WaypointList.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"

namespace overmatch {

namespace {

// The settings panel applied them when the scene loaded, before there was a player or a
// camera to apply them to.
void ApplyViewSettings(World& world, GameObject& player) {
    PlayerPrefsManager prefs = Prefs(world);
    if (PlayerInput* input = player.GetComponentInChildren<PlayerInput>())
        input->SetSensitivity(prefs.GetSensitivity());
    if (Camera* camera = Camera::main(world)) camera->farClipPlane = static_cast<float>(prefs.GetFAR());
}

}  // namespace

// Health and input must sit on the root, while the motor and the route may sit deeper. Those two
// lookups are the same as in Spawn, so a template that passes here has both where Spawn looks for
// them.
std::vector<std::string_view> CampaignPlayerSpawn::MissingCharacterParts(const GameObject& character) {
    std::vector<std::string_view> missing;
    if (!character.GetComponent<CharacterHealth>()) missing.push_back(CharacterHealth::kKindName);
    if (!character.GetComponent<PlayerInput>()) missing.push_back(PlayerInput::kKindName);
    if (!character.GetComponentInChildren<CharacterMotor>()) missing.push_back(CharacterMotor::kKindName);
    if (!character.GetComponentInChildren<WaypointList>()) missing.push_back(WaypointList::kKindName);
    return missing;
}

CampaignPlayerSpawn::Spawned CampaignPlayerSpawn::Spawn(World& world, GameObject* start,
                                                        std::string_view who) {
    const GameData* data = Catalogue(world);
    if (!data) return {};
    Log& log = world.log();
    const int selected = Prefs(world).GetCurrentlySelectedAntiTerroristCharacter();
    const TemplateRef* character =
        GameData::At(data->campaignCharacters, selected, log, "campaignCharacters");
    // With four characters a stored selection of 7 finds nothing and entry 0 is taken; an empty
    // list finds nothing again and ends in the error below.
    if (!character) character = GameData::At(data->campaignCharacters, 0, log, "campaignCharacters");
    GameObject* characterTemplate = character ? character->Resolve(world) : nullptr;
    if (!characterTemplate) {
        log.Error("{}: no character template to spawn the player from", who);
        return {};
    }

    if (!start) log.Error("{}: the level names no player start; the player keeps its template's pose", who);
    Spawned spawned;
    GameObject& player = start ? world.Instantiate(*characterTemplate, start->transform().position(),
                                                   start->transform().rotation())
                               : world.Instantiate(*characterTemplate);
    spawned.player = &player;
    SelectedGun::Equip(world, player, who);
    spawned.motor = player.GetComponentInChildren<CharacterMotor>();

    // Returned to the caller even when the character has no route of its own to copy it into.
    spawned.startRoute = start ? start->GetComponent<WaypointList>() : nullptr;
    WaypointList* route = player.GetComponentInChildren<WaypointList>();
    if (route && spawned.startRoute) {
        // Replaces the route that came with the template; a start without waypoints leaves that
        // one in place.
        route->waypoints = spawned.startRoute->waypoints;
        route->loop = spawned.startRoute->loop;
    }

    if (GameObject* cameraTemplate = data->campaignMainCamera.Resolve(world)) {
        GameObject& camera = world.Instantiate(*cameraTemplate);
        spawned.camera = &camera;
        if (FollowCamera* follow = camera.GetComponentInChildren<FollowCamera>())
            follow->target = spawned.motor;
    } else {
        log.Error("{}: no campaign camera template '{}'", who, data->campaignMainCamera.name());
    }
    // Runs after the camera is created, so that Camera::main has it to find.
    ApplyViewSettings(world, player);
    return spawned;
}

}  // namespace overmatch
