/*
 * Checks the components of a campaign level scene against rules that span several objects, and
 * reports each breach to the CheckedScene as an error or a warning; the level itself is only read.
 * LevelSceneRules pairs four component kinds with a checker, and a checker is given one such
 * component and the scene. CheckLevelProgress splits by game mode into CheckWaves or
 * CheckSurvival, then looks for a SwitchPosition binding in either mode. The checkers share no
 * state: the maps that find duplicates live for one call. After most findings a checker carries
 * on, so one run can report several faults of a level.
 */
#include "campaign/LevelSceneRules.h"

#include "actors/SlowMotionAbility.h"
#include "campaign/LevelLoader.h"
#include "campaign/LevelManager.h"
#include "campaign/LevelProgress.h"
#include "campaign/LevelScenes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WaypointList.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace overmatch {
namespace {

using Json = nlohmann::json;

// Visits an object before its children, so the first match a visitor keeps is the earliest in tree
// order. The visitor is passed by reference through the whole recursion, which keeps what it
// captures in one place and means that callers pass a named lambda, not a temporary. The walk has
// no early stop.
template <typename Visit>
void Walk(const GameObject& object, Visit& visit) {
    visit(object);
    for (const Transform* child : object.transform().children()) Walk(child->gameObject(), visit);
}

// All four conditions must hold. With the player side at 1, a character on side 2 without
// PlayerInput is an enemy, while one on side 1 is not. A character without an ActorSide does not
// count either, so CheckWaves does not ask for it to be in a wave.
bool IsEnemy(const GameObject& object) {
    const ActorSide* side = object.GetComponent<ActorSide>();
    return object.GetComponent<CharacterHealth>() && !object.GetComponent<PlayerInput>() && side &&
           side->side != kCampaignPlayerSide;
}

// An explosive stands in a wave by its kind's name, so that the rule needs nothing of its code.
constexpr std::string_view kExplosiveKind = "ExplosiveObjects";

bool IsCharacterOrExplosive(const GameObject& object) {
    if (object.GetComponent<CharacterHealth>()) return true;
    for (const auto& component : object.components()) {
        // The match is on the kind's registered name, so the constant has to follow a rename of
        // that kind; otherwise explosives in waves would be reported as unable to end.
        if (component->kind().name == kExplosiveKind) return true;
    }
    return false;
}

// Searches a field's JSON depth first for an object whose target, component and handler members
// all match. An object that lacks a member or differs in one is not the end of the search: its
// member values are searched as well, so a binding is found however deeply a field nests it. Plain
// values end the recursion.
bool HoldsBinding(const Json& j, const std::string& target, std::string_view kind, std::string_view handler) {
    if (j.is_object()) {
        const auto t = j.find("target"), c = j.find("component"), h = j.find("handler");
        if (t != j.end() && c != j.end() && h != j.end() && *t == target && *c == kind && *h == handler)
            return true;
    }
    if (j.is_structured()) {
        for (const Json& element : j) {
            if (HoldsBinding(element, target, kind, handler)) return true;
        }
    }
    return false;
}

// The path of the first object whose events (a control's, a trigger's, any component's) bind
// that handler of the component kind on `target`; empty when none does.
std::string FirstBinder(const CheckedScene& scene, const GameObject& target, std::string_view kind,
                        std::string_view handler) {
    // Bindings hold their target as path text, so the target's own path is what gets compared.
    const std::string path = target.Path();
    std::string found;
    auto visit = [&](const GameObject& object) {
        // Walk cannot be stopped, so after the first hit the remaining visits return at once and
        // leave the result alone.
        if (!found.empty()) return;
        for (const auto& component : object.components()) {
            for (const FieldInfo& field : component->kind().fields) {
                // A field without a write function has no JSON to search, and calling the missing
                // function would fail.
                if (!field.write) continue;
                if (HoldsBinding(field.write(static_cast<const Object*>(component.get())), path, kind,
                                 handler)) {
                    found = object.Path();
                    return;
                }
            }
        }
    };
    for (const GameObject* root : scene.roots) Walk(*root, visit);
    return found;
}

void CheckWaves(const LevelProgress& progress, const CheckedScene& scene) {
    const GameObject& level = progress.gameObject();
    if (progress.enemy.empty()) {
        scene.Error(level, "LevelProgress.enemy",
                    "a level needs at least one wave: without one it is won as it starts");
        // Stops here because with no waves the walk below would report every enemy of the level a
        // second time, as belonging to none.
        return;
    }
    std::map<const GameObject*, std::string> named;  // each object and where it was first named
    for (std::size_t w = 0; w < progress.enemy.size(); ++w) {
        const std::string wave = fmt::format("LevelProgress.enemy[{}].enemyWave", w);
        if (progress.enemy[w].enemyWave.empty())
            scene.Error(level, wave, fmt::format("wave {} has no enemy", w));
        for (std::size_t e = 0; e < progress.enemy[w].enemyWave.size(); ++e) {
            const std::string field = fmt::format("{}[{}]", wave, e);
            const GameObject* enemy = progress.enemy[w].enemyWave[e].Get();
            // An empty entry has nothing to examine, and the tests below dereference the pointer.
            if (!enemy) {
                scene.Error(level, field, "names no object");
                continue;
            }
            // This test and the next do not skip the rest: one entry can be reported for several
            // reasons, and it is still recorded as named, so the walk at the end does not report
            // it again as missing from the waves.
            if (!enemy->transform().IsChildOf(level.transform())) {
                scene.Error(
                    level, field,
                    fmt::format("'{}' is not part of this level, so it never comes into play while the "
                                "level runs",
                                enemy->Path()));
            }
            if (!IsCharacterOrExplosive(*enemy)) {
                scene.Error(
                    level, field,
                    fmt::format("'{}' is neither a character (a CharacterHealth) nor an explosive ({}): "
                                "nothing would report its end, so its wave would never be cleared",
                                enemy->Path(), kExplosiveKind));
            }
            // The key is the object itself, not its name, and emplace keeps an existing entry. An
            // object at enemy[0].enemyWave[0] and again at enemy[1].enemyWave[2] is reported at
            // the second place with the first quoted; a third mention quotes the first too.
            const auto [first, added] = named.emplace(enemy, field);
            if (!added) {
                scene.Error(level, field,
                            fmt::format("'{}' is already named in {}: each enemy belongs to one wave",
                                        enemy->Path(), first->second));
            }
        }
    }
    // The reverse check, from the level's objects back to the lists. It must come after the loop
    // over all waves, since an enemy of a later wave would otherwise look unnamed.
    auto visit = [&](const GameObject& object) {
        if (IsEnemy(object) && !named.contains(&object)) {
            scene.Error(
                level, "LevelProgress.enemy",
                fmt::format("'{}' is an enemy of this level but in none of its waves", object.Path()));
        }
    };
    Walk(level, visit);
}

void CheckSurvival(const LevelProgress& progress, const CheckedScene& scene) {
    const GameObject& level = progress.gameObject();
    const std::size_t waves = progress.enemyIns.size();
    const std::size_t covers = progress.covers.size();
    if (waves == 0) {
        scene.Error(level, "LevelProgress.enemyIns", "a survival level needs at least one wave");
    }
    if (covers == 0) {
        scene.Error(level, "LevelProgress.covers",
                    "a survival run moves the player from cover to cover and starts over after the last; "
                    "it needs at least one cover point");
    } else if (waves > 0 && covers != waves) {
        // A mismatch is only a warning. With 5 covers for 3 waves the text speaks of covers passed
        // by; with 3 covers for 5 waves it speaks of waves never reached. No waves at all is
        // already an error above, so that case is left out here.
        scene.Warning(
            level, "LevelProgress.covers",
            fmt::format("{} covers for {} survival waves: each wave is fought from its own cover; {}", covers,
                        waves,
                        covers > waves ? "the covers beyond the last wave are passed by"
                                       : "the waves beyond the last cover are never reached, but the "
                                         "one after it comes with the first wave again"));
    }
    for (std::size_t c = 0; c < covers; ++c) {
        if (!progress.covers[c])
            scene.Error(level, fmt::format("LevelProgress.covers[{}]", c), "names no cover point");
    }
    for (std::size_t w = 0; w < waves; ++w) {
        const auto& places = progress.enemyIns[w].enemyPos;
        const std::string field = fmt::format("LevelProgress.enemyIns[{}].enemyPos", w);
        if (places.empty())
            scene.Error(level, field, fmt::format("survival wave {} has no place to spawn at", w));
        // A list that has entries can still hold empty ones, so each place is tested on its own,
        // apart from the test for an empty list.
        for (std::size_t p = 0; p < places.size(); ++p) {
            if (!places[p]) scene.Error(level, fmt::format("{}[{}]", field, p), "names no object");
        }
    }
    if (progress.enemyTemplates.empty()) {
        scene.Error(level, "LevelProgress.enemyTemplates",
                    "a survival level needs an enemy template to spawn");
    }
    for (std::size_t t = 0; t < progress.enemyTemplates.size(); ++t) {
        const std::string field = fmt::format("LevelProgress.enemyTemplates[{}]", t);
        const TemplateRef& ref = progress.enemyTemplates[t];
        if (ref.IsNone()) {
            scene.Error(level, field, "names no template");
            continue;
        }
        // A template that is not in the pack, or does not load, is reported where it is read.
        const GameObject* original = ref.Resolve(progress.world());
        // A null original gives no finding here. CharacterHealth is looked for on the template's
        // own top object.
        if (original && !original->GetComponent<CharacterHealth>()) {
            scene.Error(level, field,
                        fmt::format("template '{}' is not a character (no CharacterHealth on it): its copies "
                                    "could never die, so the wave would never be cleared",
                                    ref.name()));
        }
    }
}

void CheckLevelProgress(const LevelProgress& progress, const CheckedScene& scene) {
    // Any mode other than NormalMode is checked as survival.
    if (progress.mode == LevelProgress::GameMode::NormalMode) {
        CheckWaves(progress, scene);
    } else {
        CheckSurvival(progress, scene);
    }

    // Runs for both modes, because a scene event can call SwitchPosition whichever mode the level
    // is in. The binder's path serves only to tell the reader which object makes the covers
    // necessary.
    const std::string switcher =
        FirstBinder(scene, progress.gameObject(), LevelProgress::kKindName, "SwitchPosition");
    if (switcher.empty()) return;
    const std::size_t covers = progress.covers.size();
    if (covers < 2) {
        scene.Error(
            progress.gameObject(), "LevelProgress.covers",
            fmt::format("'{}' switches between the first two cover points (SwitchPosition), so the level "
                        "needs at least two; it has {}",
                        switcher, covers));
        // The loop below indexes covers 0 and 1 without a bounds check, so it may only run with
        // two or more.
        return;
    }
    // Only the two covers that SwitchPosition uses matter here. In survival mode an empty one is
    // also reported by CheckSurvival, there as a stop of the run.
    for (std::size_t i = 0; i < 2; ++i) {
        if (progress.covers[i]) continue;
        scene.Error(
            progress.gameObject(), fmt::format("LevelProgress.covers[{}]", i),
            fmt::format("names no cover point, and '{}' switches to and from it (SwitchPosition)", switcher));
    }
}

// Paths name objects by their names: of two siblings of one name only the first can ever be named
// (by a wave, a route, a script).
void CheckSiblingNames(const GameObject& level, const CheckedScene& scene) {
    auto visit = [&](const GameObject& object) {
        std::map<std::string, int> seen;
        for (const Transform* child : object.transform().children()) {
            // Counts start at 0 for each parent, so equal names under different parents are fine.
            // Comparing with exactly 2 gives one warning per name: three children of one name
            // count 1, 2, 3 and warn once.
            if (++seen[child->gameObject().name()] == 2) {
                scene.Warning(
                    object, "",
                    fmt::format("two children are named '{}': only the first can be named by its path",
                                child->gameObject().name()));
            }
        }
    };
    Walk(level, visit);
}

void CheckLevelManager(const LevelManager& manager, const CheckedScene& scene) {
    const GameObject& level = manager.gameObject();
    CheckSiblingNames(level, scene);
    const GameObject* start = manager.playerInsPos.Get();
    if (!start) {
        scene.Error(level, "LevelManager.playerInsPos", "names no player start point");
    } else if (const WaypointList* route = start->GetComponent<WaypointList>(); !route) {
        // Also the branch that keeps the loop below from using a null route.
        scene.Error(level, "LevelManager.playerInsPos",
                    fmt::format("'{}' has no WaypointList: the player's route starts there", start->Path()));
    } else {
        // Reported on the start object, which carries the list, rather than on the level. Empty
        // entries are errors, but a list without any entries gives no finding.
        for (std::size_t i = 0; i < route->waypoints.size(); ++i) {
            if (!route->waypoints[i]) {
                scene.Error(*start, fmt::format("WaypointList.waypoints[{}]", i), "names no waypoint");
            }
        }
    }
    // The countdown takes one whole minute at a time off the limit.
    if (manager.useTime && !(manager.minutes >= 0 && manager.minutes == std::floor(manager.minutes))) {
        // With useTime on, 0 and 3 pass, while 1.5 fails because its floor is 1. The condition is
        // a negated range test so that NaN, which fails every comparison, is reported too. With
        // useTime off the value is not looked at.
        scene.Error(level, "LevelManager.minutes",
                    fmt::format("a time limit counts whole minutes, 0 or more, not {}", manager.minutes));
    }
}

// The scene the level selection sends `level` to ("" for none) when `name` is one of its level
// scenes; nullopt for a scene it never sends a level to, whose lists are not placed by number.
std::optional<std::string> SceneSentTo(int level, const std::string& name) {
    const LevelScenes scenes;
    if (name != scenes.first.value && name != scenes.second.value && name != scenes.third.value)
        return std::nullopt;
    // Turns "no scene" into an empty string, so the caller can tell it from nullopt. In a level
    // scene, number 9 gives the second scene's name and number 21 gives "".
    return scenes.SceneOf(level).value_or("");
}

// Each story's list over its levels: a level authored active would wake with the scene, before
// the loader could keep it asleep; a level held where the level selection never sends its
// number is never played; an object that is no level, or one held twice (also by the other
// story), would play as the wrong level.
void CheckLevelLoader(const LevelLoader& loader, const CheckedScene& scene) {
    std::map<const GameObject*, std::string> heldAt;
    // "StoryOne_Levels.json" becomes "StoryOne_Levels". Without the ending, rfind returns npos and
    // substr keeps the whole name.
    const std::string sceneName = scene.file.substr(0, scene.file.rfind(".json"));
    // Both lists go through the same checks and share heldAt, which is how a level held by both
    // stories is noticed.
    for (const auto& [list, field] :
         {std::pair{&loader.levels, "levels"}, std::pair{&loader.levelsOfStoryTwo, "levelsOfStoryTwo"}}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const GameObject* level = (*list)[i].Get();
            // An empty entry is allowed, and it still takes up its number: the levels after it do
            // not move down.
            if (!level) continue;
            const std::string entry = fmt::format("LevelLoader.{}[{}]", field, i);
            // Numbers start at 1 in both lists, so index 7 is level 8, which belongs in the second
            // scene and is reported if this is the first.
            const int number = static_cast<int>(i) + 1;
            if (level->activeSelf()) {
                scene.Error(loader.gameObject(), entry,
                            fmt::format("'{}' is authored active: every level waits inactive until the "
                                        "loader picks it",
                                        level->Path()));
            }
            if (!level->GetComponent<LevelManager>() || !level->GetComponent<LevelProgress>()) {
                scene.Error(loader.gameObject(), entry,
                            fmt::format("'{}' is no level object: a level carries a LevelManager and a "
                                        "LevelProgress",
                                        level->Path()));
            }
            // A nullopt skips the check. An empty string differs from any level scene's name, so
            // it always gets here and selects the "past the levels" text.
            if (const auto sentTo = SceneSentTo(number, sceneName); sentTo && *sentTo != sceneName) {
                scene.Error(
                    loader.gameObject(), entry,
                    sentTo->empty()
                        ? fmt::format("level {} is past the levels the level selection starts", number)
                        : fmt::format("the level selection starts level {} in '{}', not here", number,
                                      *sentTo));
            }
            const auto [held, first] = heldAt.emplace(level, entry);
            if (!first) {
                scene.Error(loader.gameObject(), entry,
                            fmt::format("'{}' is held twice: already as {}", level->Path(), held->second));
            }
        }
    }
}

// A gauge that does not drain never ends the slow motion.
void CheckSlowMotionAbility(const SlowMotionAbility& ability, const CheckedScene& scene) {
    // Negated so that NaN is caught along with zero and negative speeds.
    if (!(ability.speed > 0)) {
        scene.Error(ability.gameObject(), "SlowMotionAbility.speed",
                    fmt::format("the gauge drains at speed per second and the slow motion ends when it is "
                                "empty; {} never empties it",
                                ability.speed));
    }
}

}  // namespace

// The checkers are local to this source file, so this list is the only way to them: a checker for
// another component kind takes effect once it is added here.
std::vector<SceneRule> LevelSceneRules() {
    return {SceneRule::For<LevelProgress>(CheckLevelProgress),
            SceneRule::For<LevelManager>(CheckLevelManager), SceneRule::For<LevelLoader>(CheckLevelLoader),
            SceneRule::For<SlowMotionAbility>(CheckSlowMotionAbility)};
}

}  // namespace overmatch
