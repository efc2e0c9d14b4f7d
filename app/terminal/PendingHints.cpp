/*
 * Turns the state of the running game into lines saying how long each pending thing still takes.
 * OnFrame notes the world time at which the start-up screen or a waiting name dialog is first
 * seen, and Lines subtracts that time from the current one to get what remains. The walk to the
 * next cover needs no noted start: it is worked out afresh from the player's position, route and
 * speed whenever Lines is called. The object registers itself with the world on construction and
 * leaves it on destruction, so the noted times follow the world's own frames.
 */
#include "terminal/PendingHints.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "menus/NameManager.h"
#include "menus/Splash.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/kit/AIWaypoints.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/WaypointList.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace overmatch {
namespace {

bool IsUp(const GameObject* object) { return object && object->activeInHierarchy(); }

// The name dialog that is open and has not yet offered its field and button.
GameObject* WaitingNameDialog(World& world) {
    for (NameManager* names : world.FindObjectsOfType<NameManager>()) {
        GameObject* panel = names->namePanel.Get();
        // A dialog counts as waiting only while its panel is up and its OK button is not; once the
        // button shows, the hint ends although the panel stays open.
        if (IsUp(panel) && !IsUp(names->okButton.Get())) return panel;
    }
    return nullptr;
}

// Seconds the player's walk to the next cover not yet reached still takes along its route.
std::optional<double> WalkToNextCover(World& world) {
    // Gets the time by choosing a target cover, measuring the route to it and dividing by the
    // motor's speed. Whatever is missing on the way, from level progress to route, gives no hint
    // rather than an error.
    const LevelProgress* progress = LevelProgress::instance(world);
    if (!progress) return std::nullopt;
    const GameStateManager* controller = GameStateManager::instance(world);
    const GameObject* player = controller ? controller->player.Get() : nullptr;
    // Once the level is won or lost nobody walks on, whatever the walking behaviour still holds.
    if (!IsUp(player) || controller->outcome().decided()) return std::nullopt;
    if (const CharacterHealth* health = player->GetComponent<CharacterHealth>(); health && health->isDead())
        return std::nullopt;
    const AIWaypoints* walk = player->GetComponent<AIWaypoints>();
    const CharacterMotor* motor = player->GetComponent<CharacterMotor>();
    // The player's walking behaviour is off while it fights from a cover.
    if (!walk || !walk->enabled() || walk->isWaiting() || walk->isFinished() || !motor || motor->speed <= 0)
        return std::nullopt;
    const StopAtWaypoint* cover = nullptr;
    // Covers are tried in list order, and one whose player reference is still empty counts as not
    // yet reached.
    for (const Ref<StopAtWaypoint>& c : progress->covers) {
        if (c.Get() && !c->player.Get()) {
            cover = c.Get();
            break;
        }
    }
    // A survival run comes round to covers reached before: it walks to the one its wave armed.
    if (!cover && progress->mode == LevelProgress::GameMode::SurvivalMode) {
        for (const Ref<StopAtWaypoint>& c : progress->covers) {
            const BoxCollider* volume = c.Get() ? c->GetComponent<BoxCollider>() : nullptr;
            if (volume && volume->enabled()) {
                cover = c.Get();
                break;
            }
        }
    }
    // A route set on the walking behaviour wins; the player's own WaypointList is the fallback.
    const WaypointList* route = walk->route.Get() ? walk->route.Get() : player->GetComponent<WaypointList>();
    if (!cover || !route) return std::nullopt;
    // The route runs through the cover: walk it waypoint by waypoint to the one nearest the cover.
    const Vec3 goal = cover->gameObject().transform().position();
    Vec3 at = player->transform().position();
    double walked = 0;
    // The straight line to the cover is the starting estimate, and it stands if no remaining
    // waypoint lies nearer to the cover than the player does.
    double best = Vec3::Distance(at, goal);
    double bestWalk = best;
    // Starts at the waypoint being walked to, so those already passed add nothing. For a player at
    // (0,0), a cover at (6,8) and waypoints (6,0) and (6,8), the estimate goes from 10 to 6 + 8 =
    // 14, then to 14 + 0 = 14; at speed 2 that is 7 seconds.
    for (std::size_t i = walk->currentIndex(); i < route->waypoints.size(); ++i) {
        const GameObject* point = route->waypoints[i].Get();
        if (!point) continue;
        const Vec3 next = point->transform().position();
        walked += Vec3::Distance(at, next);
        at = next;
        const double left = Vec3::Distance(at, goal);
        // The strict comparison keeps the earlier of two equally near waypoints, so a route that
        // returns to the same spot does not lengthen the estimate.
        if (left < best) {
            best = left;
            bestWalk = walked + left;
        }
    }
    return bestWalk / motor->speed;
}

// Clamped at zero because a wait can run slightly past its nominal delay, and a negative time must
// not be printed.
std::string Seconds(double seconds) { return fmt::format("{:.1f} s", std::max(seconds, 0.0)); }

}  // namespace

PendingHints::PendingHints(World& world) : world_(world) { world_.AddFrameService(*this); }

PendingHints::~PendingHints() { world_.RemoveFrameService(*this); }

void PendingHints::OnFrame(World& world) {
    const Splash* splash = world.FindObjectOfType<Splash>();
    GameObject* startUp = splash ? &splash->gameObject() : nullptr;
    // The time is noted only when the object changes; noting it each frame would keep the elapsed
    // time at zero. When the object goes, the reference is emptied, so a later appearance starts
    // afresh.
    if (startUp != startUp_.Get()) {
        startUp_ = startUp ? Ref<GameObject>(startUp) : Ref<GameObject>();
        startUpSince_ = world.time();
    }
    GameObject* dialog = WaitingNameDialog(world);
    if (dialog != nameDialog_.Get()) {
        nameDialog_ = dialog ? Ref<GameObject>(dialog) : Ref<GameObject>();
        nameDialogSince_ = world.time();
    }
}

std::vector<std::string> PendingHints::Lines() const {
    std::vector<std::string> lines;
    const double now = world_.time();
    if (const GameObject* startUp = startUp_.Get()) {
        const Splash* splash = startUp->GetComponent<Splash>();
        const double delay = splash ? splash->startDelay : 0;
        const double elapsed = now - startUpSince_;
        // A positive delay guards the division below, and elapsed below delay keeps the percentage
        // under 100. With a delay of 4 and 1.5 seconds gone, the line says 37 % and 2.5 s.
        if (splash && !splash->ao && delay > 0 && elapsed < delay && IsUp(splash->loadingScreen.Get())) {
            lines.push_back(fmt::format("loading {} %, the menus open in {}",
                                        static_cast<int>(std::floor(100 * elapsed / delay)),
                                        Seconds(delay - elapsed)));
        }
    }
    // The dialog is looked up again because its state may have changed since the last frame began;
    // the noted time is used only if the same dialog is still waiting.
    if (nameDialog_.Get() && WaitingNameDialog(world_) == nameDialog_.Get()) {
        lines.push_back(fmt::format("the name field and its OK appear in {}",
                                    Seconds(NameManager::kButtonsDelay - (now - nameDialogSince_))));
    }
    if (auto walk = WalkToNextCover(world_)) lines.push_back("next cover in " + Seconds(*walk));
    return lines;
}

}  // namespace overmatch
