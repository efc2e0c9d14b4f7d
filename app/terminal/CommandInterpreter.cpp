/*
 * Turns one parsed script line into a call of the method that carries it out, and builds the help
 * from the same table. Act looks the command word up, checks the number of arguments against the
 * row and calls the row's member function, so a new command needs a row as well as its method.
 * Show captures the screen and keeps it, and that capture is what control numbers are later
 * resolved against. The Require functions are guards for a player's actions: they return quietly
 * or throw CommandError with the reason. FramesFor turns seconds into whole frames for commands
 * that let time pass.
 */
#include "terminal/CommandInterpreter.h"

#include "platform/ads/SimulatedAds.h"
#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "terminal/CommandError.h"
#include "terminal/LevelScreen.h"
#include "terminal/MatchScreen.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>

namespace overmatch {

namespace {

// The families of commands, as `help` lists them under their headings: first what a player
// does, then a designer's tools, then the simulated advert networks' settings.
enum class Family { Player, Designer, Adverts };

// Ties a family to the line printed above its commands in the full help text.
struct FamilyHeading {
    Family family;
    std::string_view heading;
};

// The order here is the order of the sections in the full help. HelpText walks this list, so a
// family without an entry would have its commands left out of the list, although Act would still
// run them.
constexpr std::array<FamilyHeading, 3> kHeadings{{
    {Family::Player, "playing (a touch runs one frame after it; time passes only with wait):"},
    {Family::Designer, "a designer's tools (hits on characters, time, scenes and what the game holds):"},
    {Family::Adverts, "the simulated advert networks (see docs/scripting.md):"},
}};

// Closes the full help text. It describes the name forms that ControlResolver accepts, so the two
// must change together.
constexpr std::string_view kNamingHelp =
    "naming: Canvas/Panel/Button (a path), 3 (a number of the last screen shown),\n"
    "        =Kind.Handler or =Kind.Handler:argument (the first usable control bound to it)\n"
    "help COMMAND explains one command, with an example\n";

// The usage column of `help`: a longer usage puts its summary on a line of its own.
constexpr std::size_t kUsageWidth = 30;

// As a maximum number of arguments, this is a bound that no line can exceed, so the check in Act
// refuses such a command only for too few.
constexpr std::size_t kRestOfLine = std::numeric_limits<std::size_t>::max();

// Describes an advert for the screen text and for the refusals, for instance with 4.26 seconds
// left as "4.3 s left". An empty placement is skipped so that no stray space is left before the
// comma. The joined words are escaped before they reach the terminal.
std::string AdvertText(const SimulatedAds::OnScreen& advert) {
    std::string what = advert.network + " " + advert.kind;
    if (!advert.placement.empty()) what += " " + advert.placement;
    return fmt::format("{}, {:.1f} s left", EscapeForTerminal(what), advert.secondsLeft);
}

}  // namespace

// One row of the command table. The texts are views, which is sound because the rows are built
// from string literals that last as long as the program.
struct CommandInterpreter::Command {
    std::string_view name;
    std::string_view alias;  // a short form, or empty
    // Both bounds are inclusive and leave out the command word itself: "tap 2" has one argument.
    std::size_t minArguments;
    std::size_t maxArguments;
    std::string_view usage;
    // Null for a command that the front end carries out itself (quit).
    CommandOutcome (CommandInterpreter::*run)(const ScriptLine&);
    // Picks the heading the command is listed under; it has no effect on how the command runs.
    Family family;
    std::string_view summary;  // one line
    std::string_view example;
    // Has a default so that rows with nothing more to say can end at the example. Line breaks
    // inside are indented by HelpText.
    std::string_view details = {};  // more lines for `help COMMAND`
};

// The table is static, so the span returned here, the pointers from FindCommand and the views from
// CommandNames stay valid after the call. The fields of a row are positional: a new field in the
// middle of Command would shift the values of the rows below.
std::span<const CommandInterpreter::Command> CommandInterpreter::Commands() {
    using C = CommandInterpreter;
    using F = Family;
    // In the order `help` lists them.
    static constexpr Command kCommands[] = {
        {"show", "", 0, 0, "show", &C::ShowCommand, F::Player,
         "the screen, numbered controls, a level's fight", "show"},
        {"tap", "", 1, 1, "tap PATH|N", &C::Tap, F::Player, "taps a button: its number on the last screen",
         "tap 2"},
        {"fire", "f", 0, 1, "fire [N]", &C::Fire, F::Player,
         "N shots (default 1) at the nearest enemy in sight", "fire 13",
         "stops early once no enemy is in sight; an error when none is at the start"},
        {"shoot", "", 1, 2, "shoot PATH|enemies|allies [N]", &C::Shoot, F::Player,
         "N shots (default 1) at each target until it falls", "shoot enemies 13",
         "enemies and allies stand for those living when it begins, in tree order"},
        {"wait", "", 1, 1, "wait SECONDS", &C::Wait, F::Player, "lets SECONDS of time pass", "wait 2.5"},
        {"quit", "exit", 0, 0, "quit", nullptr, F::Player,
         "ends the session (also exit, or the end of input)", "quit"},
        {"toggle", "", 2, 2, "toggle PATH on|off", &C::SetToggle, F::Player, "sets a toggle",
         "toggle Canvas/Settings/Sound off"},
        {"slide", "", 2, 2, "slide PATH VALUE", &C::Slide, F::Player,
         "moves a slider (kept within its range)", "slide Canvas/Settings/Volume 7"},
        {"type", "", 2, kRestOfLine, "type PATH TEXT", &C::Type, F::Player,
         "types the rest of the line into a text input", "type Canvas/NameDialog/Input Ranger"},
        {"choose", "", 2, 2, "choose PATH N", &C::Choose, F::Player,
         "picks option N of a drop-down, counted from 0", "choose Canvas/Settings/Language 1"},
        {"key", "", 1, 1, "key NAME", &C::Key, F::Player, "a key or input button goes down for one frame",
         "key Fire1"},
        {"help", "", 0, 1, "help [COMMAND]", &C::Help, F::Player, "this list, or one command explained",
         "help fire"},
        {"damage", "", 2, 2, "damage PATH|enemies|allies|player N", &C::Damage, F::Designer,
         "a hit of N on each character named", "damage player 25",
         "as the kit takes hits, whatever screen is up; one frame runs"},
        {"kill", "", 1, 1, "kill PATH|enemies|allies|player", &C::Kill, F::Designer,
         "a lethal hit on each one, whatever protects it", "kill enemies", "one frame runs"},
        {"frames", "", 1, 1, "frames N", &C::Frames, F::Designer, "runs N frames", "frames 5"},
        {"until", "", 2, 4, "until PATH active|inactive|destroyed [within SECONDS]", &C::Until, F::Designer,
         "frames until the object is (or is not) active, or destroyed", "until Canvas/Home active within 5",
         "an error after SECONDS (default 60)"},
        {"load", "", 1, 1, "load SCENE|INDEX", &C::Load, F::Designer,
         "loads a scene as the game does, at once", "load Menus"},
        {"timescale", "", 0, 1, "timescale [VALUE]", &C::TimeScale, F::Designer,
         "prints the global time scale, or sets it", "timescale 0.5"},
        {"language", "", 0, 1, "language [NAME|N]", &C::Language, F::Designer,
         "prints the interface language, or switches every text to it", "language Arabic",
         "N is the stored form, 1 (Arabic) to 16 (Urdu); the profile keeps it as the panel does"},
        {"tree", "", 0, 0, "tree", &C::Tree, F::Designer, "every object of the loaded scenes", "tree"},
        {"inspect", "", 1, 1, "inspect PATH", &C::Inspect, F::Designer,
         "an object's components, fields and live state", "inspect Player_Soldier_0"},
        {"profile", "", 0, 0, "profile", &C::Profile, F::Designer,
         "every key of the profile, its type and value", "profile"},
        {"events", "", 0, 0, "events", &C::Events, F::Designer,
         "analytics, advert calls and the fight's landmarks", "events"},
        {"log", "", 0, 0, "log", &C::LogCommand, F::Designer, "the log lines of this run", "log"},
        {"device", "", 0, 0, "device", &C::Device, F::Designer, "what the game asked of the device",
         "device"},
        {"text", "", 1, 1, "text PATH", &C::TextCommand, F::Designer, "the text a player sees on an object",
         "text Canvas/Completed/Cash"},
        {"active", "", 1, 1, "active PATH", &C::Active, F::Designer, "active or inactive",
         "active Canvas/PauseScreen"},
        {"scene", "", 0, 0, "scene", &C::Scene, F::Designer, "the active scene's name and build index",
         "scene"},
        {"ads", "", 1, kRestOfLine, "ads SETTING...", &C::Ads, F::Adverts,
         "how the advert networks behave from now on", "ads primary video none",
         "ads primary|secondary|third video|interstitial ready|none|fail\n"
         "ads primary supported|unsupported\n"
         "ads viewer watch|skip|close|vanish\n"
         "ads length video|interstitial SECONDS   ads leave SECONDS   ads load SECONDS\n"
         "ads closing once|twice|never   ads late SECONDS   ads error TEXT"},
    };
    return kCommands;
}

// Compares whole words, case included, and returns the first row that fits, so a name or short
// form used twice would hide the later row. Both "f" and "fire" lead to the same row. The test for
// an empty alias matters: without it an empty name would match the first row that has no short
// form.
const CommandInterpreter::Command* CommandInterpreter::FindCommand(std::string_view name) {
    for (const Command& c : Commands()) {
        if (c.name == name || (!c.alias.empty() && c.alias == name)) return &c;
    }
    return nullptr;
}

// Short forms such as "f" and "exit" are left out.
std::vector<std::string_view> CommandInterpreter::CommandNames() {
    std::vector<std::string_view> names;
    for (const Command& c : Commands()) names.push_back(c.name);
    return names;
}

// Goes through the whole table once per heading, so rows of one family need not stand together;
// within a heading they keep the table's order.
std::string CommandInterpreter::HelpText() {
    std::string text;
    for (const FamilyHeading& heading : kHeadings) {
        text += std::string(heading.heading) + "\n";
        for (const Command& c : Commands()) {
            if (c.family != heading.family) continue;
            // A usage of 29 characters, such as that of shoot, still shares the line with its
            // summary. At 30 or more, as with the 35 of damage, the summary moves to the next
            // line, padded so that it starts in the same column.
            if (c.usage.size() < kUsageWidth) {
                text += fmt::format("  {:<{}} {}\n", c.usage, kUsageWidth, c.summary);
            } else {
                text += fmt::format("  {}\n  {:<{}} {}\n", c.usage, "", kUsageWidth, c.summary);
            }
        }
    }
    return text + std::string(kNamingHelp);
}

// Puts together the usage, the summary, the details if there are some, the short form if there is
// one, and the example. The name may be a short form: "f" gives the text of fire.
std::string CommandInterpreter::HelpText(std::string_view name) {
    const Command* c = FindCommand(name);
    if (!c) throw CommandError(fmt::format("there is no command {}; try help", QuoteForTerminal(name)));
    std::string text = std::string(c->usage) + "\n  " + std::string(c->summary) + "\n";
    if (!c->details.empty()) {
        std::string details(c->details);
        // Indents the lines after the first by two spaces. The search resumes at + 3, past the
        // line break and the two spaces just inserted, which is where the next line's own text
        // begins.
        for (std::size_t at = details.find('\n'); at != std::string::npos; at = details.find('\n', at + 3))
            details.insert(at + 1, "  ");
        text += "  " + details + "\n";
    }
    if (!c->alias.empty()) text += fmt::format("  also: {}\n", c->alias);
    return text + fmt::format("  example: {}\n", c->example);
}

// The full list is answered as JSON with the usages alone; one command gets its name, usage,
// summary and example, while details and short form appear in the text only.
CommandOutcome CommandInterpreter::Help(const ScriptLine& line) {
    if (line.argumentCount() == 1) {
        // May be null for an unknown word. HelpText on the next line throws in that case, so it
        // has to run before c is dereferenced for the JSON.
        const Command* c = FindCommand(line.argument(0));
        const std::string text = HelpText(line.argument(0));
        return CommandOutcome::Answered(Answer{
            "help", text,
            nlohmann::json{
                {"name", c->name}, {"usage", c->usage}, {"summary", c->summary}, {"example", c->example}}});
    }
    nlohmann::json commands = nlohmann::json::array();
    for (const Command& c : Commands()) commands.push_back(c.usage);
    return CommandOutcome::Answered(
        Answer{"help", HelpText(), nlohmann::json{{"commands", std::move(commands)}}});
}

// The checks run in a fixed order: known word, number of arguments, then whether there is a method
// to call. An error thrown by the command's own method passes through to the caller.
CommandOutcome CommandInterpreter::Act(const ScriptLine& line) {
    // An empty line is no error: the default outcome has no answer, reports no change and asks for
    // no frames.
    if (line.empty()) return {};
    const Command* command = FindCommand(line.command());
    if (!command)
        throw CommandError(fmt::format("unknown command {}; try help", QuoteForTerminal(line.command())));
    const std::size_t n = line.argumentCount();
    // Since this is checked before the call, the methods can read their required arguments without
    // counting them again. "tap" alone ends here with "usage: tap PATH|N".
    if (n < command->minArguments || n > command->maxArguments) {
        throw CommandError(fmt::format("usage: {}", command->usage));
    }
    // Calling through a null member pointer is undefined, so a row without a method, such as quit,
    // has to be caught here.
    if (!command->run) {
        throw CommandError(fmt::format("{} is carried out by the console, not in this session",
                                       QuoteForTerminal(line.command())));
    }
    return (this->*command->run)(line);
}

bool CommandInterpreter::quitRequested() const { return world_.device().quitRequested(); }

// The flag is set only after a quit has been seen, so asking earlier does not use up the one
// answer.
std::optional<Answer> CommandInterpreter::QuitAnswer() {
    if (!quitRequested() || quitReported_) return std::nullopt;
    quitReported_ = true;
    return Answer{"session", "the game quit; the session ends", {{"quit", true}}};
}

// Text and JSON are extended side by side. The keys level, match, advert and banner exist only
// when there is something to tell, so a reader of the JSON must test for them instead of expecting
// null or false.
Answer CommandInterpreter::Show() {
    // Replaces the earlier capture, so numbers from a previous screen no longer count. Text and
    // JSON are both made from this one capture and therefore agree.
    lastShown_ = Screen::Capture(world_);
    Answer answer{"show", lastShown_->ToText(), lastShown_->ToJson()};
    if (auto level = LevelScreen::Capture(world_)) {
        answer.text += level->ToText();
        answer.json["level"] = level->ToJson();
    }
    if (auto match = MatchScreen::Capture(world_)) {
        answer.text += match->ToText();
        answer.json["match"] = match->ToJson();
    }
    const SimulatedAds& ads = world_.State<SimulatedAds>();
    // The text shows the escaped, rounded form from AdvertText, whereas the JSON carries the
    // fields as they are, with secondsLeft unrounded.
    if (const auto& advert = ads.onScreen()) {
        answer.text += fmt::format("advert on screen: {} (the game waits for it)\n", AdvertText(*advert));
        answer.json["advert"] = {{"network", advert->network},
                                 {"kind", advert->kind},
                                 {"placement", advert->placement},
                                 {"secondsLeft", advert->secondsLeft}};
    }
    if (ads.bannerShown()) {
        answer.text += "banner: shown by the tertiary network\n";
        answer.json["banner"] = true;
    }
    return answer;
}

// An empty reason from WhyNotUsable means the control can be used. The message repeats the name as
// the caller passed it, which may be a number or a binding and not a path.
void CommandInterpreter::RequireUsable(const Control& control, std::string_view name) {
    std::string why = WhyNotUsable(control);
    if (!why.empty()) {
        throw CommandError(
            fmt::format("{} {} cannot be used now: {}", ControlWord(control), QuoteForTerminal(name), why));
    }
}

// Rounds up, so a part of a frame counts as a whole one. The small 1e-9 absorbs division error: if
// a frame lasts 0.02 s, 2.5 s is 125 frames, and a quotient a hair above 125 must not become 126.
// Zero or negative seconds give 0.
int CommandInterpreter::FramesFor(double seconds, std::string_view what) const {
    const double frames = std::ceil(seconds / world_.frameDuration() - 1e-9);
    // Compared while still a double, because converting a value beyond the range of int would be
    // undefined.
    if (frames > std::numeric_limits<int>::max()) {
        throw CommandError(fmt::format("{} of {} s is more frames than can be counted", what, seconds));
    }
    return frames > 0 ? static_cast<int>(frames) : 0;
}

// The advert's description goes into the message, so the user can see how many seconds are left
// before trying again.
void CommandInterpreter::RequireNoAdvert(std::string_view command) const {
    if (const auto& advert = world_.State<SimulatedAds>().onScreen()) {
        throw CommandError(fmt::format("{} cannot be done now: an advert covers the screen ({})", command,
                                       AdvertText(*advert)));
    }
}

// Reports the first obstacle it finds: an advert, then what blocks the match or level, then a
// cover over the screen.
void CommandInterpreter::RequirePlay(std::string_view command) const {
    RequireNoAdvert(command);
    // The match's word counts first. The level's reason is used only when the match gives no value
    // at all; a match that answers with an empty string means not blocked, and the level's reason
    // is then ignored.
    std::string why = MatchScreen::WhyPlayIsBlocked(world_).value_or(LevelScreen::WhyPlayIsBlocked(world_));
    if (why.empty()) {
        // Looked at only when neither match nor level gave a reason, so a more specific
        // explanation is not replaced by the name of the covering object.
        if (const ScreenBlocker* cover = ScreenBlocker::Topmost(world_))
            why = "the screen is covered by " + QuoteForTerminal(cover->gameObject().Path());
    }
    if (!why.empty()) throw CommandError(fmt::format("{} cannot be done now: {}", command, why));
}

}  // namespace overmatch
