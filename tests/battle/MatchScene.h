#pragma once
// A team-battle match scene for the match's tests, built in C++ as content would lay it out:
// both controllers, the four spawn-point arrays (each point at its own place), the countdown,
// both kill counts, the player's displays and crosshair, the pause panel with its toggles,
// the victory and defeat screens, the rate prompt and the loading panel. A memory profile in
// team battle (Mode 2, the anti-terrorist side, sound and music on), a catalogue of two
// player templates and one computer-controlled template a side and a follow camera come with
// it, and the game's kit rules are installed.
//
// Object paths used by the tests:
//   Controller                      PvPGameStateManager + its AudioSource
//   Audio/Click, Audio/Music        the click and the music sources
//   Match                           PvPMatchManager; PlayerAnti/P_n, Anti/P_n, PlayerTerror/P_n,
//                                   Terror/P_n the spawn points
//   Canvas/Countdown, Canvas/Hud (Health, Ammo, Crosshair, PlayerKills, EnemyKills)
//   Canvas/Controls (Pause), Canvas/PauseScreen (Sound, Music), Canvas/Victory (Cash),
//   Canvas/Defeat, Canvas/Rate, Canvas/Loading (Bar, Percent)
// Templates: Anti_0, Anti_1, Terror_0, Terror_1 (the players, carrying a Pistol and a Rifle), AIAnti,
// AITerror, MatchCamera.

#include "battle/PvPGameStateManager.h"
#include "battle/PvPMatchManager.h"
#include "platform/engine/core/World.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch::test {

// What the scene authors.
struct MatchSetup {
    MatchType matchType = MatchType::_2v2;
    MatchType largestMatchType = MatchType::_5v5;
    int maxKillInMatch = 3;
    int aiPoints = 6;  // in each side's computer-controlled array
    int playerPoints = 3;
};

// Build list: 0 "Menus", 1 "Match".
class MatchSceneTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<MemoryAnalyticsSink> events = std::make_shared<MemoryAnalyticsSink>();
    MatchSetup setup;

    void SetUp() override;

    PlayerPrefsManager prefs() { return PlayerPrefsManager(*store); }
    // As the menus load a match: the scene opens at the start of the next frame, whose start
    // pass places both teams.
    void StartMatch(MatchSetup match = {});
    // Frames until the countdown has ended.
    void EndCountdown();

    PvPMatchManager& match() { return *PvPMatchManager::instance(world); }
    PvPGameStateManager& controller() { return *PvPGameStateManager::instance(world); }
    GameObject& Object(std::string_view path);
    bool Active(std::string_view path) { return Object(path).activeInHierarchy(); }
    std::string TextOf(std::string_view path);

    // The living computer-controlled combatants of a team, in spawn order.
    std::vector<GameObject*> Teammates() { return Living(true); }
    std::vector<GameObject*> Opponents() { return Living(false); }
    static void Kill(GameObject& combatant);
    static bool BrainOn(const GameObject& combatant);

private:
    std::vector<GameObject*> Living(bool teammates);
};

}  // namespace overmatch::test
