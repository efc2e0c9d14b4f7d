/*
 * Supplies the start-up scene's single rule, which warns about a Splash set to erase the profile
 * and stays silent when the switch is off.
 */
#include "menus/StartUpSceneRules.h"

#include "menus/Splash.h"

namespace overmatch {
namespace {

void CheckSplash(const Splash& splash, const CheckedScene& scene) {
    if (!splash.deleteAllWhenStart) return;
    scene.Warning(
        splash.gameObject(), "Splash.deleteAllWhenStart",
        "is on: every start erases the player's whole profile (a switch for testing the first run)");
}

}  // namespace

std::vector<SceneRule> StartUpSceneRules() { return {SceneRule::For<Splash>(CheckSplash)}; }

}  // namespace overmatch
