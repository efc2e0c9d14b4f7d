#pragma once
// The player of a campaign level: a copy of the character template the profile selected (the
// first one when the selection is out of range) at the level's start point, carrying the
// selected gun of its inventory (the first one likewise), walking the start point's route,
// with the campaign's follow camera on its motor and the stored view settings.
//
// Depends on the catalogue, the profile and the shooter kit.

#include <string_view>
#include <vector>

namespace overmatch {

class CharacterMotor;
class GameObject;
class WaypointList;
class World;

class CampaignPlayerSpawn {
public:
    struct Spawned {
        GameObject* player = nullptr;  // null when no character could be spawned
        GameObject* camera = nullptr;  // null when the catalogue's camera template is missing
        CharacterMotor* motor = nullptr;
        WaypointList* startRoute = nullptr;  // the start point's own waypoints
    };

    // What the spawn needs of a campaign character template, for content check: a health on
    // its root whose death fails the level, the player's input there (it marks the player),
    // the motor the camera follows and the route its AI walks. The kinds it lacks, in that
    // order; empty when it has them all.
    static std::vector<std::string_view> MissingCharacterParts(const GameObject& character);

    // Without a start the player keeps its template's pose. What is missing is logged under
    // `who`.
    static Spawned Spawn(World& world, GameObject* start, std::string_view who);
};

}  // namespace overmatch
