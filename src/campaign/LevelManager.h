#pragma once
// The record of one campaign level, on its level object: the time limit, the opening cut
// scene and where the player starts. Before its first tick it hands the level to the level
// controller, which plays it; the level loader activates the one level the profile names.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

class LevelProgress;

class LevelManager : public Component {
public:
    static constexpr std::string_view kKindName = "LevelManager";

    bool useTime = true;
    float seconds = 59;
    float minutes = 0;
    bool haveCutScene = false;
    bool mustWatch = false;  // the cut scene cannot be skipped
    Ref<GameObject> storyPath;
    Ref<GameObject> storyCamera;
    int cutSceneSkipTime = 4;  // seconds before the skip control is offered
    std::vector<Ref<GameObject>> cutSceneObjects;
    bool useMinimap = false;       // authored, read by nothing
    Ref<GameObject> playerInsPos;  // the spawn point, which also holds the player's waypoints
    Ref<LevelProgress> levelProgress;

    void Start() override;
    // Hides what exists only for the cut scene.
    void CutSceneCompleted();

    static void Reflect(Reflector<LevelManager>& r);
};

}  // namespace overmatch
