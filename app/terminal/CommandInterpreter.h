#pragma once
// Carries out the commands of `overmatch play` on a world: a player's actions on controls and
// shots in a level, a designer's hits on characters, the passing of time, scene loads, the
// simulated advert networks' settings and the queries (see docs/scripting.md). A command acts
// at once and returns what is left (CommandOutcome): a query's answer, and the frames it waits
// for, which the front end lets pass. A command that cannot be carried out throws CommandError
// and changes nothing it has not already done. The commands of each family are defined in
// their own file: PlayerActions, FightCommands, TimeCommands, QueryCommands.

#include "platform/engine/reflection/Ref.h"
#include "terminal/Answer.h"
#include "terminal/CommandOutcome.h"
#include "terminal/ControlResolver.h"
#include "terminal/Screen.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class CharacterHealth;
class HostAnalyticsSink;
class ScriptLine;
class World;

class CommandInterpreter {
public:
    // `events` may be null (no analytics are recorded then).
    CommandInterpreter(World& world, const HostAnalyticsSink* events) : world_(world), events_(events) {}

    CommandOutcome Act(const ScriptLine& line);

    // The screen as the player sees it; its numbering is the one `3` refers to from now on.
    Answer Show();

    // True once the game has asked the device to quit. The session then ends as a finished
    // one: nothing more runs, and the profile stays as the game left it.
    bool quitRequested() const;
    // The answer that says the game quit, the first time it is asked for after the quit.
    std::optional<Answer> QuitAnswer();

    // The text of `help`, made from the command table, and of `help COMMAND` (a name or a short
    // form), which throws CommandError for a name that is no command.
    static std::string HelpText();
    static std::string HelpText(std::string_view name);
    // Every command word of the table, in its order.
    static std::vector<std::string_view> CommandNames();
    // The screen last shown, whose numbers name controls; null before the first `show`.
    const Screen* lastShown() const { return lastShown_ ? &*lastShown_ : nullptr; }

    static constexpr double kDefaultUntilLimit = 60.0;

private:
    struct Command;
    static std::span<const Command> Commands();
    static const Command* FindCommand(std::string_view name);

    // A player's actions (PlayerActions.cpp).
    CommandOutcome Tap(const ScriptLine& line);
    CommandOutcome SetToggle(const ScriptLine& line);
    CommandOutcome Slide(const ScriptLine& line);
    CommandOutcome Type(const ScriptLine& line);
    CommandOutcome Choose(const ScriptLine& line);
    CommandOutcome Key(const ScriptLine& line);
    // The fight (FightCommands.cpp).
    CommandOutcome Shoot(const ScriptLine& line);
    CommandOutcome Fire(const ScriptLine& line);
    // The shots of `shoot` (at each target in turn) and `fire` (each at the nearest target in
    // sight), with their report.
    CommandOutcome Shots(std::string_view command, CharacterHealth& player,
                         std::vector<Ref<CharacterHealth>> targets, bool nearest, int shots);
    // The shots of `shoot` at a drone, a vehicle or an explosive, until it is destroyed.
    CommandOutcome ShotsAtActor(CharacterHealth& player, Component& actor, int shots);
    // The actor a `shoot` or `damage` target names, or null for a character or group.
    Component* ActorNamed(std::string_view name) const;
    CommandOutcome Damage(const ScriptLine& line);
    CommandOutcome Kill(const ScriptLine& line);
    // Time, scenes and the advert networks' settings (TimeCommands.cpp).
    CommandOutcome Wait(const ScriptLine& line);
    CommandOutcome Frames(const ScriptLine& line);
    CommandOutcome Until(const ScriptLine& line);
    CommandOutcome Load(const ScriptLine& line);
    CommandOutcome TimeScale(const ScriptLine& line);
    CommandOutcome Language(const ScriptLine& line);
    CommandOutcome Ads(const ScriptLine& line);
    // Queries (QueryCommands.cpp).
    CommandOutcome ShowCommand(const ScriptLine& line);
    CommandOutcome Tree(const ScriptLine& line);
    CommandOutcome Inspect(const ScriptLine& line);
    CommandOutcome Profile(const ScriptLine& line);
    CommandOutcome Events(const ScriptLine& line);
    CommandOutcome LogCommand(const ScriptLine& line);
    CommandOutcome Device(const ScriptLine& line);
    CommandOutcome TextCommand(const ScriptLine& line);
    CommandOutcome Active(const ScriptLine& line);
    CommandOutcome Scene(const ScriptLine& line);
    CommandOutcome Help(const ScriptLine& line);

    ControlResolver Resolver() const { return ControlResolver(world_, lastShown_ ? &*lastShown_ : nullptr); }
    // Refuses a player's action while a full-screen advert covers the game.
    void RequireNoAdvert(std::string_view command) const;
    // Refuses a player's action on the play while a touch would not reach it.
    void RequirePlay(std::string_view command) const;
    // Refuses the player's action on a control that cannot be used now, saying why.
    static void RequireUsable(const Control& control, std::string_view name);
    // Whole frames that `seconds` of unscaled time take; refused when there are too many to count.
    int FramesFor(double seconds, std::string_view what) const;

    World& world_;
    const HostAnalyticsSink* events_;
    std::optional<Screen> lastShown_;
    bool quitReported_ = false;
};

}  // namespace overmatch
