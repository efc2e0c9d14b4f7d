// The fight: `shoot` and `fire` are a player's actions, refused as a touch on the play would
// be, and each reports what its shots did; `damage` and `kill` are a designer's and always act.

#include "actors/ExplosiveObjects.h"
#include "actors/GrenadeTrigger.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Projectile.h"
#include "terminal/CharacterResolver.h"
#include "terminal/CommandError.h"
#include "terminal/CommandInterpreter.h"
#include "terminal/LevelActors.h"
#include "terminal/NumberText.h"
#include "terminal/ObjectName.h"
#include "terminal/PlayerSight.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace overmatch {
namespace {

// A target can fall, go away or be switched off while a command waits over several frames, so this
// is asked again before a shot. An empty Ref counts as out of play, and so does a character under
// an inactive parent.
bool InPlay(const Ref<CharacterHealth>& target) {
    const CharacterHealth* health = target.Get();
    return health && !health->isDead() && health->gameObject().activeInHierarchy();
}

// `argument` is the index of the optional count: 1 for `shoot`, after the target, and 0 for
// `fire`. A missing count means one shot.
int ShotCount(const ScriptLine& line, std::size_t argument) {
    if (line.argumentCount() <= argument) return 1;
    const std::string& word = line.argument(argument);
    // A word of digits that does not fit an int, such as 99999999999, gets its own message. This
    // test has to come first, or the next one would call it no number at all.
    if (IsDigits(word) && !ParseInt(word)) {
        throw CommandError(fmt::format("{} is too many shots: at most {}", QuoteForTerminal(word),
                                       std::numeric_limits<int>::max()));
    }
    // From here 0 fails by its range and a word such as "two" fails to parse, both with the same
    // message.
    auto n = ParseInt(word);
    if (!n || *n < 1) {
        throw CommandError(fmt::format("{} is not a number of shots: expected a whole number, 1 or more",
                                       QuoteForTerminal(word)));
    }
    return *n;
}

// What a command's shots did, as its report line tells it.
struct ShotReport {
    // Counts shots that really left the gun; a refused try is not among them.
    int shots = 0;
    int hits = 0;
    double damage = 0;
    int kills = 0;
    Ref<CharacterHealth> target;  // the last one shot at

    // A hit a projectile carries to its target (the last bullet): counted when it lands.
    struct Carried {
        Ref<CharacterHealth> health;
        // The health when the shot was fired, against which the loss is measured at landing.
        float was;
    };
    // Not empty means a shot's outcome is still unknown. Landing then holds back the next shot and
    // the end of the command.
    std::vector<Carried> carried;

    // Counts the carried hits by comparing each character's health now with its health at firing.
    // Fire could not do so, because the health had not changed yet.
    void SettleCarried() {
        for (const Carried& c : carried) {
            const CharacterHealth* health = c.health.Get();
            // A character that has gone leaves nothing to compare, so it adds neither damage nor a
            // kill.
            if (!health) continue;
            // A dead character counts as 0 whatever its health field holds: one that had 30 and
            // died adds 30.
            const float now = health->isDead() ? 0.0f : health->health;
            // Health may also have risen during the flight; a gain must not reduce the total.
            if (now < c.was) damage += c.was - now;
            if (health->isDead()) ++kills;
        }
        // Emptying the list keeps a hit from being counted twice and lets Landing return at once
        // on later calls.
        carried.clear();
    }

    // Gives the same figures as a text line and as JSON. It can run without a target, as when no
    // shot was ever aimed.
    Answer ToAnswer(std::string_view command) const {
        std::string text =
            fmt::format("{} {}, {} {}, {:g} damage, {} {}", shots, shots == 1 ? "shot" : "shots", hits,
                        hits == 1 ? "hit" : "hits", damage, kills, kills == 1 ? "kill" : "kills");
        nlohmann::json json{{"shots", shots}, {"hits", hits}, {"damage", damage}, {"kills", kills}};
        if (const CharacterHealth* health = target.Get()) {
            const std::string path = health->gameObject().Path();
            // Rounded up, so that a living character with 0.4 left shows 1 and only a dead one
            // shows 0.
            const int left = health->isDead() ? 0 : static_cast<int>(std::ceil(health->health));
            const int maximum = static_cast<int>(std::ceil(health->maximumHealth));
            // A full line reads, for example, "2 shots, 1 hit, 40 damage, 0 kills; Enemies/Guard
            // has 60 of 100 left".
            text += health->isDead()
                        ? fmt::format("; {} is dead", EscapeForTerminal(path))
                        : fmt::format("; {} has {} of {} left", EscapeForTerminal(path), left, maximum);
            // The path goes in unescaped here: the terminal's escaping belongs to the text line
            // alone, and the JSON library does its own.
            json["target"] = {
                {"path", path}, {"health", left}, {"maximumHealth", maximum}, {"dead", health->isDead()}};
        }
        return Answer{std::string(command), text + "\n", std::move(json)};
    }
};

// The player's gun when the player could fire it now but for its own readiness; otherwise the
// reason a shooting command stops.
Gun& PlayersUsableGun(CharacterHealth* health) {
    // This must come first, as the gun is looked up through `health`, which is null once the
    // character has gone.
    if (!health || health->isDead()) throw CommandError("the player's character is dead");
    // The search has to reach a gun that is put away too, so that the two tests below can tell "no
    // gun" from "put away".
    Gun* gun = health->gameObject().GetComponentInChildren<Gun>(true);
    if (!gun) throw CommandError("the player's character carries no gun");
    if (!gun->isActiveAndEnabled()) {
        throw CommandError("the player's gun is put away: the character is on its way to the next cover");
    }
    return *gun;
}

}  // namespace

// Fires nothing itself. It returns an outcome whose step is called again and again until it gives
// true, and whose report is then made from the ShotReport both share.
CommandOutcome CommandInterpreter::Shots(std::string_view command, CharacterHealth& player,
                                         std::vector<Ref<CharacterHealth>> targets, bool nearest, int shots) {
    // The shots of `shoot` and `fire`. Before each shot the gun is readied, frame by frame, until it
    // can fire: refused as a touch would be, or when the gun is put away or stays unready for the
    // default wait limit. The target may fall or go in those frames. `shoot` takes its targets in
    // turn, each until it is dead; `fire` aims each shot at the nearest enemy in sight when the gun
    // is ready, and stops once none is.
    struct Shooting {
        // Interpreter and world are plain pointers and so must outlive the outcome; the characters
        // are held by Ref because they may go between frames.
        CommandInterpreter* interpreter;
        World* world;
        std::string command;
        Ref<CharacterHealth> player;
        std::vector<Ref<CharacterHealth>> targets;  // for `fire`, the enemies it may aim at
        bool nearest;
        // For `shoot` this is the limit for each target, for `fire` the total: `shoot` with 3 and
        // two living targets may fire six times.
        int shots;
        std::shared_ptr<ShotReport> report;
        // `target` and `shot` steer only `shoot`; `fire` goes by report->shots instead.
        std::size_t target = 0;
        int shot = 0;
        // Stays true from the start of a wait until the gun can fire, so that the next call goes
        // on with the same wait instead of starting its frame count again.
        bool readying = false;
        int readyFrame = 0;
        int readyLimit = 0;
        int landingFrame = 0;
        int landingLimit = 0;

        // Fires at most once per call. With one target, two shots and a gun that is ready each
        // time, the first two calls fire and return false; the third finds the target's count used
        // up, runs out of targets and returns true.
        bool operator()() {
            // The next shot waits for a hit in flight, so that its damage is not mixed with that
            // of a later shot.
            if (Landing()) return false;
            // The loop goes round within one call only to pass over targets that are done; a shot
            // or an unready gun gives the frame back.
            while (nearest ? report->shots < shots : target < targets.size()) {
                if (!readying) {
                    // Asked only before a wait begins. A target that falls during the wait is
                    // caught after ReadyGun.
                    if (!nearest && (shot >= shots || !InPlay(targets[target]))) {
                        NextTarget();
                        continue;
                    }
                    // Set anew for each shot, so that every shot has the whole time limit to
                    // itself.
                    readyLimit = interpreter->FramesFor(kDefaultUntilLimit, "the wait for the gun");
                    readying = true;
                    readyFrame = 0;
                }
                Gun* gun = ReadyGun();
                // `readying` is still true here, so the next call comes straight back to ReadyGun.
                if (!gun) return false;
                readying = false;
                CharacterHealth* aim = nullptr;
                if (nearest) {
                    aim = PlayerSight(*player.Get(), *gun).Nearest(targets);
                    // Running out of enemies in sight is a normal end, not an error: the report
                    // tells the shots made so far. No hit is left in flight, as Landing was asked
                    // at the top of this call.
                    if (!aim) return true;
                } else if (InPlay(targets[target])) {
                    aim = targets[target].Get();
                } else {
                    // The target went during the wait. Since `readying` is already false, the next
                    // target starts its own wait, in this same call.
                    NextTarget();
                    continue;
                }
                Fire(*aim, *gun);
                // For `shoot` this counts tries: one that ShootAt turns down still uses up a turn
                // at this target, though the report does not count it as a shot.
                ++shot;
                return false;
            }
            return !Landing();
        }

        // A carried hit is still in flight: the report waits for it, the frames of the view
        // that follows the bullet included. Once it has landed, its damage is counted.
        bool Landing() {
            // The usual case, a hit that took effect at once, costs no search through the world.
            if (report->carried.empty()) return false;
            for (const Projectile* p : world->FindObjectsOfType<Projectile>()) {
                if (p->carriesHit()) {
                    // Past the limit the wait is given up, and the hit is settled with whatever
                    // health the character has by then.
                    if (landingFrame++ < landingLimit) return true;
                    break;
                }
            }
            report->SettleCarried();
            return false;
        }

        void NextTarget() {
            ++target;
            shot = 0;
        }

        // One shot, and what it did: the health it took from the character its ray met, and the
        // characters that fell.
        void Fire(CharacterHealth& aim, const Gun& gun) {
            // Only the living are noted, so that a character killed by an earlier shot is not
            // counted as a kill again. The pointers are used within this call only.
            std::vector<std::pair<CharacterHealth*, float>> before;
            for (CharacterHealth* health : world->FindObjectsOfType<CharacterHealth>()) {
                if (!health->isDead()) before.emplace_back(health, health->health);
            }
            // Set before the shot, so that the report can name the target even when the shot is
            // refused.
            report->target = Ref<CharacterHealth>(&aim);
            if (!player.Get()->gameObject().GetComponent<PlayerInput>()->ShootAt(aim.gameObject())) return;
            ++report->shots;
            // Read after ShootAt, so that it tells of this shot. `struck` stays null when the ray
            // met nothing.
            const Collider* struck =
                gun.lastShot() && gun.lastShot()->hit ? gun.lastShot()->hit->collider.Get() : nullptr;
            // The collider may sit on a child of the character, hence the search up through the
            // parents. Scenery has no character above it and gives no hit.
            CharacterHealth* hit =
                struck ? struck->gameObject().GetComponentInParent<CharacterHealth>() : nullptr;
            if (hit && (hit == player.Get() || OnPlayersSide(*hit))) hit = nullptr;
            if (hit) ++report->hits;
            // The hit has not been delivered yet, so hit->health is still the health before it.
            // The loop below sees no loss, and SettleCarried counts it later.
            if (hit && gun.lastShot() && !gun.lastShot()->deliverHit) {
                report->carried.push_back({Ref<CharacterHealth>(hit), hit->health});
                landingLimit = interpreter->FramesFor(kDefaultUntilLimit, "the bullet's flight");
            }
            for (const auto& [health, was] : before) {
                const float now = health->isDead() ? 0.0f : health->health;
                // Damage is the health really lost by the character hit: a blow of 50 to one with
                // 20 left that dies adds 20. Kills are wider and take in everyone who fell with
                // this shot.
                if (health == hit && now < was) report->damage += was - now;
                if (health->isDead()) ++report->kills;
            }
        }

        // A teammate in the line of fire took the shot, not the target: no hit of the player's.
        // A character without a side is on nobody's.
        bool OnPlayersSide(const CharacterHealth& health) const {
            const ActorSide* mine = player.Get()->gameObject().GetComponent<ActorSide>();
            const ActorSide* theirs = health.gameObject().GetComponent<ActorSide>();
            return mine && theirs && mine->side == theirs->side;
        }

        // The gun once it can fire; null when it needs another frame.
        Gun* ReadyGun() {
            // Asked again on every frame of the wait, like the gun below: play may stop, the
            // player may die or the gun may be put away meanwhile, and each of these ends the
            // command with an error.
            interpreter->RequirePlay(command);
            CharacterHealth* health = player.Get();
            Gun* gun = &PlayersUsableGun(health);
            if (gun->CanFire()) return gun;
            // CanFire was asked first, so a gun that is ready on the last frame still fires. With
            // a limit of 3, three calls return null and the fourth throws.
            if (readyFrame == readyLimit) {
                throw CommandError(
                    fmt::format("the player's gun was not ready to fire within {} s", kDefaultUntilLimit));
            }
            ++readyFrame;
            return nullptr;
        }
    };

    // Shared, because the step fills it and the report reads it after the last frame. The
    // command's name is copied into strings, as the view passed in need not live that long.
    auto report = std::make_shared<ShotReport>();
    return CommandOutcome{std::nullopt, true,
                          Shooting{this, &world_, std::string(command), Ref<CharacterHealth>(&player),
                                   std::move(targets), nearest, shots, report},
                          [report, name = std::string(command)]() { return report->ToAnswer(name); }};
}

// Null means that the name is not an actor's and should be looked up as a character; an actor that
// cannot be shot now throws instead.
Component* CommandInterpreter::ActorNamed(std::string_view name) const {
    if (ObjectName::OfCharacter(name).form() != ObjectName::Form::Path) return nullptr;
    const ControlResolver objects = Resolver();
    GameObject& object = objects.FindObject(name);
    // Characters come first: anything at or below one is left to the character lookup.
    if (object.GetComponentInParent<CharacterHealth>()) return nullptr;
    Component* actor = ShootableActorOf(object);
    if (!actor) return nullptr;
    const std::string path = QuoteForTerminal(actor->gameObject().Path());
    if (!actor->gameObject().activeInHierarchy())
        throw CommandError(fmt::format("{} is not in play: it is inactive", path));
    if (IsDestroyedActor(*actor)) throw CommandError(fmt::format("{} is destroyed", path));
    return actor;
}

// The counterpart of Shots for a drone, vehicle or explosive. Hits are counted as soon as the shot
// is made, and the report gives no damage or kills.
CommandOutcome CommandInterpreter::ShotsAtActor(CharacterHealth& player, Component& actor, int shots) {
    struct Report {
        int shots = 0;
        int hits = 0;
        Ref<Component> actor;
    };
    auto report = std::make_shared<Report>();
    report->actor = Ref<Component>(&actor);
    struct Shooting {
        CommandInterpreter* interpreter;
        Ref<CharacterHealth> player;
        std::shared_ptr<Report> report;
        int shots;
        int readyFrame = 0;
        // -1 means not worked out yet. It is set on the first call that gets that far, which for a
        // part of `shoot enemies` comes only after the parts before it are done.
        int readyLimit = -1;

        bool operator()() {
            Component* target = report->actor.Get();
            // Tested before RequirePlay, so that a command whose work is done ends with its report
            // even if play stopped with the last shot.
            if (report->shots >= shots || !target || IsDestroyedActor(*target) ||
                !target->gameObject().activeInHierarchy())
                return true;
            interpreter->RequirePlay("shoot");
            CharacterHealth* health = player.Get();
            Gun* gun = &PlayersUsableGun(health);
            if (readyLimit < 0)
                readyLimit = interpreter->FramesFor(kDefaultUntilLimit, "the wait for the gun");
            if (!gun->CanFire()) {
                // Counts as ReadyGun does: with a limit of 3, the fourth unready call throws.
                if (readyFrame++ == readyLimit) {
                    throw CommandError(fmt::format("the player's gun was not ready to fire within {} s",
                                                   kDefaultUntilLimit));
                }
                return false;
            }
            // The next shot gets the full wait again.
            readyFrame = 0;
            // Taken anew for each shot, as the actor may have moved since the last one.
            const Vec3 aim = ActorAimPoint(target->gameObject());
            if (auto* motor = health->gameObject().GetComponent<CharacterMotor>()) motor->TurnTowards(aim);
            // A shot that did not go off is not counted and is tried again on the next call.
            if (!gun->FireAt(aim)) return false;
            ++report->shots;
            const Collider* struck =
                gun->lastShot() && gun->lastShot()->hit ? gun->lastShot()->hit->collider.Get() : nullptr;
            // Compares actors, not colliders: any part of the vehicle aimed at counts, while a
            // barrel standing in the way does not.
            if (struck && ShootableActorOf(struck->gameObject()) == target) ++report->hits;
            return false;
        }
    };
    return CommandOutcome{
        std::nullopt, true, Shooting{this, Ref<CharacterHealth>(&player), report, shots}, [report]() {
            std::string text =
                fmt::format("{} {}, {} {}", report->shots, report->shots == 1 ? "shot" : "shots",
                            report->hits, report->hits == 1 ? "hit" : "hits");
            nlohmann::json json{{"shots", report->shots}, {"hits", report->hits}};
            // If the object itself has gone, the answer keeps its counts and leaves the target
            // out.
            if (const Component* shot = report->actor.Get()) {
                const LevelActor a = DescribeActor(*shot);
                const bool destroyed = IsDestroyedActor(*shot);
                text += destroyed ? fmt::format("; {} is destroyed", EscapeForTerminal(a.path))
                                  : fmt::format("; {} has {} of {} left", EscapeForTerminal(a.path), a.health,
                                                a.maximumHealth);
                json["target"] = a.ToJson();
                json["target"]["destroyed"] = destroyed;
            }
            return Answer{"shoot", text + "\n", std::move(json)};
        }};
}

CommandOutcome CommandInterpreter::Shoot(const ScriptLine& line) {
    // Read before anything else, so that a bad count is refused before the target is looked up.
    const int shots = ShotCount(line, 1);
    RequirePlay("shoot");
    const ControlResolver objects = Resolver();
    const CharacterResolver characters(world_, objects);
    const Ref<CharacterHealth> player(&characters.RequirePlayer());
    if (Component* actor = ActorNamed(line.argument(0))) return ShotsAtActor(*player.Get(), *actor, shots);
    std::vector<Ref<CharacterHealth>> targets = characters.Resolve(line.argument(0));
    for (const Ref<CharacterHealth>& target : targets) {
        // The whole list is checked before the first shot, so that the command does not stop
        // halfway through it.
        if (target.Get() == player.Get()) throw CommandError("the player's character cannot shoot itself");
    }
    // Only prepares the shots; none is fired until the outcome's step is called.
    CommandOutcome atCharacters = Shots("shoot", *player.Get(), std::move(targets), false, shots);
    if (ObjectName::OfCharacter(line.argument(0)).form() != ObjectName::Form::Enemies) return atCharacters;
    // The level's drones and vehicles fight on the other side too; its barrels do not.
    std::vector<CommandOutcome> parts;
    parts.push_back(std::move(atCharacters));
    for (ExplosiveObjects* vehicle : world_.FindObjectsOfType<ExplosiveObjects>()) {
        if (!vehicle->destroyed) parts.push_back(ShotsAtActor(*player.Get(), *vehicle, shots));
    }
    // Without a vehicle left to shoot, the answer keeps its plain form, with no "actors" entry.
    if (parts.size() == 1) return std::move(parts.front());
    // The step and the report both need the parts, and the index has to last from call to call, so
    // both are held by shared pointers.
    auto all = std::make_shared<std::vector<CommandOutcome>>(std::move(parts));
    auto current = std::make_shared<std::size_t>(0);
    return CommandOutcome{std::nullopt, true,
                          [all, current]() {
                              while (*current < all->size()) {
                                  // One part at a time, characters first. A part that is done is
                                  // not asked again, and the next one starts in the same call.
                                  if (!(*all)[*current].done()) return false;
                                  ++*current;
                              }
                              return true;
                          },
                          [all]() {
                              // The characters' answer is the base. Each vehicle adds its line to
                              // the text and its JSON to "actors", so two vehicles give three
                              // lines and two entries.
                              Answer joined = all->front().report();
                              nlohmann::json actors = nlohmann::json::array();
                              for (std::size_t i = 1; i < all->size(); ++i) {
                                  Answer part = (*all)[i].report();
                                  joined.text += part.text;
                                  actors.push_back(std::move(part.json));
                              }
                              joined.json["actors"] = std::move(actors);
                              return joined;
                          }};
}

CommandOutcome CommandInterpreter::Fire(const ScriptLine& line) {
    const int shots = ShotCount(line, 0);
    RequirePlay("fire");
    const ControlResolver objects = Resolver();
    const CharacterResolver characters(world_, objects);
    CharacterHealth& player = characters.RequirePlayer();
    std::vector<Ref<CharacterHealth>> enemies = characters.Resolve("enemies");
    // A missing or put-away gun skips this branch on purpose: Shots then stops with the exact
    // reason from PlayersUsableGun.
    if (const Gun* gun = player.gameObject().GetComponentInChildren<Gun>(true);
        gun && gun->isActiveAndEnabled() && !PlayerSight(player, *gun).Nearest(enemies)) {
        // A wave may be held by a drone, a vehicle or a charge alone: with no character in sight,
        // the nearest of those takes the shots.
        const LevelProgress* progress = LevelProgress::instance(world_);
        // Without a LevelProgress there is no list of active enemies to choose from, and the
        // command is refused as having none in sight.
        Component* actor =
            progress ? PlayerSight(player, *gun).NearestActor(progress->currentActiveEnemies) : nullptr;
        if (!actor) throw CommandError("fire cannot be done now: no enemy is in sight");
        return ShotsAtActor(player, *actor, shots);
    }
    return Shots("fire", player, std::move(enemies), true, shots);
}

CommandOutcome CommandInterpreter::Damage(const ScriptLine& line) {
    const std::string& word = line.argument(1);
    auto amount = ParseFiniteFloat(word);
    // 1e39 is a valid double but too large for a float, and gets its own message. An empty
    // optional compares below 0.0, so a word that is no number goes on to the next test.
    if (!amount && ParseFiniteDouble(word) > 0.0) {
        throw CommandError(fmt::format("{} is too large an amount of damage: at most {}",
                                       QuoteForTerminal(word), FloatText(std::numeric_limits<float>::max())));
    }
    if (!amount || *amount <= 0) {
        throw CommandError(
            fmt::format("{} is not an amount of damage: expected a number above 0", QuoteForTerminal(word)));
    }
    if (Component* actor = ActorNamed(line.argument(0))) {
        // An explosive's health goes by hits: N is that many gunshots' worth.
        const int hits = static_cast<int>(std::min(std::ceil(*amount), 1e6f));
        // Stops as soon as the actor is destroyed, so a huge amount does not run through all its
        // hits.
        for (int i = 0; i < hits && !IsDestroyedActor(*actor); ++i) {
            if (auto* vehicle = dynamic_cast<ExplosiveObjects*>(actor)) vehicle->OnHitGrenade();
            if (auto* charge = dynamic_cast<GrenadeTrigger*>(actor)) charge->OnHitGrenade();
        }
        return CommandOutcome::Frames(1);
    }
    const ControlResolver objects = Resolver();
    for (const Ref<CharacterHealth>& target : CharacterResolver(world_, objects).Resolve(line.argument(0))) {
        // Each Ref is read just before use, since an earlier hit may have removed a later target.
        if (CharacterHealth* health = target.Get()) health->Hit(*amount);
    }
    return CommandOutcome::Frames(1);
}

// Looks up characters only; unlike `damage`, it does not try the name as an actor's first.
CommandOutcome CommandInterpreter::Kill(const ScriptLine& line) {
    const ControlResolver objects = Resolver();
    for (const Ref<CharacterHealth>& target : CharacterResolver(world_, objects).Resolve(line.argument(0))) {
        if (CharacterHealth* health = target.Get()) health->Kill();
    }
    return CommandOutcome::Frames(1);
}

}  // namespace overmatch
