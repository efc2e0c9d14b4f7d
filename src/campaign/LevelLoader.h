#pragma once
// The level loader of a campaign level scene: the scene holds every level of a story as an
// inactive object, and the loader activates the one the profile asks for. Each story has its
// own level objects: `levels` for story one, `levelsOfStoryTwo` for story two, both indexed by
// level − 1 over the whole story; entries for levels this scene does not hold may be empty.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/reflection/SceneName.h"

#include <string_view>
#include <vector>

namespace overmatch {

class LevelLoader : public Component {
public:
    static constexpr std::string_view kKindName = "LevelLoader";

    std::vector<Ref<GameObject>> levels;
    std::vector<Ref<GameObject>> levelsOfStoryTwo;
    int levelToLoad = 0;       // index of the activated entry
    bool testingGame = false;  // play levelNumber whatever the profile says
    int levelNumber = 0;       // 1-based
    int mapNumber = 0;         // authored, read by nothing
    // Where a player asking for a level this scene does not hold is sent back to.
    SceneName canvasSceneName = "Menus";

    void Awake() override;
    void Start() override;

    static void Reflect(Reflector<LevelLoader>& r) {
        r.Field("levels", &LevelLoader::levels)
            .Field("levelsOfStoryTwo", &LevelLoader::levelsOfStoryTwo)
            .Field("levelToLoad", &LevelLoader::levelToLoad)
            .Field("testingGame", &LevelLoader::testingGame)
            .Field("levelNumber", &LevelLoader::levelNumber)
            .Field("mapNumber", &LevelLoader::mapNumber)
            .Field("canvasSceneName", &LevelLoader::canvasSceneName);
    }

private:
    // The story played: 2 for story two, 1 for any other Map (put right in the profile unless
    // testing, which leaves the profile as it is).
    int ChooseStory();
    // The level to play of `story`, 1-based, after the profile's values have been put right.
    int ChooseLevel(int story);
    void BackToLevelSelection(int story, int level);
    void ReportStart();
};

}  // namespace overmatch
