/*
 * Joins the rules for levels, start-up and matches into one list, in that order; only the match
 * rules take the catalogue, so it is moved into them.
 */
#include "GameSceneRules.h"

#include "battle/MatchSceneRules.h"
#include "campaign/LevelSceneRules.h"
#include "menus/StartUpSceneRules.h"

namespace overmatch {

std::vector<SceneRule> GameSceneRules(std::shared_ptr<const GameData> catalogue) {
    std::vector<SceneRule> rules = LevelSceneRules();
    for (SceneRule& rule : StartUpSceneRules()) rules.push_back(std::move(rule));
    for (SceneRule& rule : MatchSceneRules(std::move(catalogue))) rules.push_back(std::move(rule));
    return rules;
}

}  // namespace overmatch
