#pragma once
// A game session as `overmatch play` builds it over the shipped content pack, with an
// in-memory profile set as the level selection leaves it (campaign, story one unless asked, the chosen
// level open and current, medium difficulty unless asked), and the host's command
// console over it.

#include "RunCommand.h"
#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "session/GameSession.h"
#include "terminal/CommandConsole.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace overmatch::test {

class ShippedLevels : public ::testing::Test {
protected:
    ShippedLevels() {
        std::vector<ContentError> errors;
        installed = session.InstallContent(OVERMATCH_SOURCE_DIR "/content", errors);
        session.UseProfile(store);
    }

    PlayerPrefsManager prefs() { return PlayerPrefsManager(*store); }

    // Starts the story's level `level` in its level scene, with the gun of that index drawn
    // at the covers, on the given difficulty, and runs the scene's first frame as play does.
    void Play(int level, int gun = 0, int difficulty = 1, int story = PlayerPrefsManager::StoryOneMap) {
        ASSERT_TRUE(installed);
        PlayerPrefsManager p = prefs();
        p.SetMode(PlayerPrefsManager::CampaignMode);
        p.SetSMap(story);
        if (story == PlayerPrefsManager::StoryTwoMap) {
            p.SetCurrentLevelOfStoryTwo(level);
            p.SetLevelsOfStory_Two(level);
        } else {
            p.SetCurrentLevelOfStoryOne(level);
            p.SetLevelsOfStory_One(level);
        }
        p.SetGameDifficulty(difficulty);
        p.SetCurrentlySelectedGun(gun);
        const char* scene = level <= 7    ? "StoryOne_Levels"
                            : level <= 13 ? "StoryTwo_Levels"
                                          : "StoryThree_Levels";
        ASSERT_TRUE(session.Start(scene));
        ASSERT_NE(GameStateManager::instance(world), nullptr);
    }

    // Runs one command; returns its error, or "" when it was carried out.
    std::string Run(std::string_view line) { return RunCommand(console, line); }

    GameObject& Object(std::string_view path) {
        GameObject* o = world.Find(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o ? *o : world.CreateObject("missing");
    }
    bool Active(std::string_view path) { return Object(path).activeInHierarchy(); }

    GameSession session{{}};
    World& world = session.world();
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    bool installed = false;
    std::ostringstream out;
    CommandConsole console{world, out, false, nullptr};
};

}  // namespace overmatch::test
