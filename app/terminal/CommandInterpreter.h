#pragma once
// Carries out the commands of `overmatch play` on a world: a player's actions on controls and
// shots in a level, a designer's hits on characters, the passing of time, scene loads, the
// simulated advert networks' settings and the queries (see docs/scripting.md). Each query prints its answer, as text or, in JSON mode, as
// one JSON line. A command that cannot be carried out throws CommandError and changes nothing
// it has not already done.

#include "terminal/ControlResolver.h"
#include "terminal/Screen.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace overmatch {

class CharacterHealth;
class HostAnalyticsSink;
class ScriptLine;
class World;

class CommandInterpreter {
public:
    // `events` may be null (no analytics are recorded then).
    CommandInterpreter(World& world, std::ostream& out, bool json, const HostAnalyticsSink* events)
        : world_(world), out_(out), json_(json), events_(events) {}

    // Returns true when the command may have changed what the player sees.
    bool Execute(const ScriptLine& line);

    // Prints the screen as the player sees it; its numbering is the one `3` refers to from now on.
    void Show();

    // True once the game has asked the device to quit; says so the first time. The session
    // then ends as a finished one: nothing more runs, and the profile stays as the game left it.
    bool ReportQuit();

    static constexpr double kDefaultUntilLimit = 60.0;

private:
    struct Command;
    static std::span<const Command> Commands();
    static const Command* FindCommand(std::string_view name);

    bool Tap(const ScriptLine& line);
    bool SetToggle(const ScriptLine& line);
    bool Slide(const ScriptLine& line);
    bool Type(const ScriptLine& line);
    bool Choose(const ScriptLine& line);
    bool Key(const ScriptLine& line);
    bool Shoot(const ScriptLine& line);
    bool Damage(const ScriptLine& line);
    bool Kill(const ScriptLine& line);
    bool Wait(const ScriptLine& line);
    bool Frames(const ScriptLine& line);
    bool Until(const ScriptLine& line);
    bool Load(const ScriptLine& line);
    bool Ads(const ScriptLine& line);
    bool ShowCommand(const ScriptLine& line);
    bool Tree(const ScriptLine& line);
    bool Inspect(const ScriptLine& line);
    bool Profile(const ScriptLine& line);
    bool Events(const ScriptLine& line);
    bool LogCommand(const ScriptLine& line);
    bool Device(const ScriptLine& line);
    bool TextCommand(const ScriptLine& line);
    bool Active(const ScriptLine& line);
    bool Scene(const ScriptLine& line);
    bool TimeScale(const ScriptLine& line);
    bool Help(const ScriptLine& line);

    ControlResolver Resolver() const { return ControlResolver(world_, lastShown_ ? &*lastShown_ : nullptr); }
    // Refuses a player's action while a full-screen advert covers the game.
    void RequireNoAdvert(std::string_view command) const;
    // Refuses a player's action on the play while a touch would not reach it.
    void RequirePlay(std::string_view command) const;
    // Runs frames until the player's gun can fire: refused as a touch would be, or when the gun
    // is put away or stays unready for the default wait limit.
    void ReadyGun(const Ref<CharacterHealth>& player, std::string_view command);
    // Refuses the player's action on a control that cannot be used now, saying why.
    static void RequireUsable(const Control& control, std::string_view name);
    // Whole frames that `seconds` of unscaled time take; refused when there are too many to count.
    int FramesFor(double seconds, std::string_view what) const;
    void Print(const std::string& text, nlohmann::json json, std::string_view command);

    World& world_;
    std::ostream& out_;
    bool json_;
    const HostAnalyticsSink* events_;
    std::optional<Screen> lastShown_;
    bool quitReported_ = false;
};

}  // namespace overmatch
