#include "terminal/CommandInterpreter.h"

#include "platform/ads/SimulatedAds.h"
#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "terminal/CommandError.h"
#include "terminal/LevelScreen.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>

namespace overmatch {

namespace {

// The families of commands, as `help` lists them under their headings.
enum class Family { PlayerAction, DesignerHit, TimeAndScenes, Adverts, Query, Unlisted };

struct FamilyHeading {
    Family family;
    std::string_view heading;
};

constexpr std::array<FamilyHeading, 5> kHeadings{{
    {Family::PlayerAction, "a player's actions (each runs one frame after it):"},
    {Family::DesignerHit, "a designer's hits on characters (PATH, enemies, allies or player):"},
    {Family::TimeAndScenes, "time and scenes:"},
    {Family::Adverts, "the simulated advert networks (see docs/scripting.md):"},
    {Family::Query, "queries:"},
}};

constexpr std::string_view kNamingHelp =
    "naming: Canvas/Panel/Button (a path), 3 (a number of the last screen shown),\n"
    "        =Kind.Handler or =Kind.Handler:argument (the first usable control bound to it)\n";

constexpr std::size_t kRestOfLine = std::numeric_limits<std::size_t>::max();

std::string AdvertText(const SimulatedAds::OnScreen& advert) {
    std::string what = advert.network + " " + advert.kind;
    if (!advert.placement.empty()) what += " " + advert.placement;
    return fmt::format("{}, {:.1f} s left", EscapeForTerminal(what), advert.secondsLeft);
}

}  // namespace

struct CommandInterpreter::Command {
    std::string_view name;
    std::size_t minArguments;
    std::size_t maxArguments;
    std::string_view usage;
    CommandOutcome (CommandInterpreter::*run)(const ScriptLine&);
    Family family;
    // What `help` says of it: one entry of its family's lines, or several lines of their own.
    std::string_view help;
    bool startsHelpLine = false;
};

std::span<const CommandInterpreter::Command> CommandInterpreter::Commands() {
    using C = CommandInterpreter;
    using F = Family;
    static constexpr std::array<Command, 26> kCommands{{
        {"tap", 1, 1, "tap PATH|N", &C::Tap, F::PlayerAction, "tap PATH|N"},
        {"toggle", 2, 2, "toggle PATH on|off", &C::SetToggle, F::PlayerAction, "toggle PATH on|off"},
        {"slide", 2, 2, "slide PATH VALUE", &C::Slide, F::PlayerAction, "slide PATH VALUE"},
        {"type", 2, kRestOfLine, "type PATH TEXT", &C::Type, F::PlayerAction, "type PATH TEXT"},
        {"choose", 2, 2, "choose PATH N", &C::Choose, F::PlayerAction, "choose PATH N"},
        {"key", 1, 1, "key NAME", &C::Key, F::PlayerAction, "key NAME", true},
        {"shoot", 1, 2, "shoot PATH|enemies|allies [N]", &C::Shoot, F::PlayerAction,
         "shoot PATH|enemies|allies [N]"},
        {"damage", 2, 2, "damage PATH|enemies|allies|player N", &C::Damage, F::DesignerHit, "damage PATH N"},
        {"kill", 1, 1, "kill PATH|enemies|allies|player", &C::Kill, F::DesignerHit, "kill PATH"},
        {"wait", 1, 1, "wait SECONDS", &C::Wait, F::TimeAndScenes, "wait SECONDS"},
        {"frames", 1, 1, "frames N", &C::Frames, F::TimeAndScenes, "frames N"},
        {"until", 2, 4, "until PATH active|inactive [within SECONDS]", &C::Until, F::TimeAndScenes,
         "until PATH active|inactive [within SECONDS]"},
        {"load", 1, 1, "load SCENE|INDEX", &C::Load, F::TimeAndScenes, "load SCENE|INDEX", true},
        {"ads", 1, kRestOfLine, "ads SETTING...", &C::Ads, F::Adverts,
         "ads primary|secondary|third video|interstitial ready|none|fail   ads viewer "
         "watch|skip|close|vanish\n"
         "ads primary supported|unsupported   ads length video|interstitial SECONDS   ads leave SECONDS\n"
         "ads load SECONDS   ads closing once|twice|never   ads late SECONDS   ads error TEXT"},
        {"show", 0, 0, "show", &C::ShowCommand, F::Query, "show"},
        {"tree", 0, 0, "tree", &C::Tree, F::Query, "tree"},
        {"inspect", 1, 1, "inspect PATH", &C::Inspect, F::Query, "inspect PATH"},
        {"profile", 0, 0, "profile", &C::Profile, F::Query, "profile"},
        {"events", 0, 0, "events", &C::Events, F::Query, "events"},
        {"log", 0, 0, "log", &C::LogCommand, F::Query, "log"},
        {"device", 0, 0, "device", &C::Device, F::Query, "device"},
        {"text", 1, 1, "text PATH", &C::TextCommand, F::Query, "text PATH"},
        {"active", 1, 1, "active PATH", &C::Active, F::Query, "active PATH"},
        {"scene", 0, 0, "scene", &C::Scene, F::Query, "scene"},
        {"timescale", 0, 1, "timescale [VALUE]", &C::TimeScale, F::TimeAndScenes, "timescale [VALUE]"},
        {"help", 0, 0, "help", &C::Help, F::Unlisted, ""},
    }};
    return kCommands;
}

const CommandInterpreter::Command* CommandInterpreter::FindCommand(std::string_view name) {
    for (const Command& c : Commands()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

std::vector<std::string_view> CommandInterpreter::CommandNames() {
    std::vector<std::string_view> names;
    for (const Command& c : Commands()) names.push_back(c.name);
    return names;
}

std::string CommandInterpreter::HelpText() {
    std::string text;
    for (const FamilyHeading& heading : kHeadings) {
        text += std::string(heading.heading) + "\n";
        std::string line;
        for (const Command& c : Commands()) {
            if (c.family != heading.family) continue;
            if (c.startsHelpLine && !line.empty()) {
                text += "  " + line + "\n";
                line.clear();
            }
            std::string help(c.help);
            for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 3)) {
                help.insert(at + 1, "  ");
            }
            line += (line.empty() ? "" : "   ") + help;
        }
        if (!line.empty()) text += "  " + line + "\n";
    }
    return text + std::string(kNamingHelp);
}

CommandOutcome CommandInterpreter::Help(const ScriptLine&) {
    nlohmann::json commands = nlohmann::json::array();
    for (const Command& c : Commands()) commands.push_back(c.usage);
    return CommandOutcome::Answered(
        Answer{"help", HelpText(), nlohmann::json{{"commands", std::move(commands)}}});
}

CommandOutcome CommandInterpreter::Act(const ScriptLine& line) {
    if (line.empty()) return {};
    const Command* command = FindCommand(line.command());
    if (!command)
        throw CommandError(fmt::format("unknown command {}; try help", QuoteForTerminal(line.command())));
    const std::size_t n = line.argumentCount();
    if (n < command->minArguments || n > command->maxArguments) {
        throw CommandError(fmt::format("usage: {}", command->usage));
    }
    return (this->*command->run)(line);
}

bool CommandInterpreter::quitRequested() const { return world_.device().quitRequested(); }

std::optional<Answer> CommandInterpreter::QuitAnswer() {
    if (!quitRequested() || quitReported_) return std::nullopt;
    quitReported_ = true;
    return Answer{"session", "the game quit; the session ends", {{"quit", true}}};
}

Answer CommandInterpreter::Show() {
    lastShown_ = Screen::Capture(world_);
    Answer answer{"show", lastShown_->ToText(), lastShown_->ToJson()};
    if (auto level = LevelScreen::Capture(world_)) {
        answer.text += level->ToText();
        answer.json["level"] = level->ToJson();
    }
    const SimulatedAds& ads = world_.State<SimulatedAds>();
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

void CommandInterpreter::RequireUsable(const Control& control, std::string_view name) {
    std::string why = WhyNotUsable(control);
    if (!why.empty()) {
        throw CommandError(
            fmt::format("{} {} cannot be used now: {}", ControlWord(control), QuoteForTerminal(name), why));
    }
}

int CommandInterpreter::FramesFor(double seconds, std::string_view what) const {
    const double frames = std::ceil(seconds / world_.frameDuration() - 1e-9);
    if (frames > std::numeric_limits<int>::max()) {
        throw CommandError(fmt::format("{} of {} s is more frames than can be counted", what, seconds));
    }
    return frames > 0 ? static_cast<int>(frames) : 0;
}

void CommandInterpreter::RequireNoAdvert(std::string_view command) const {
    if (const auto& advert = world_.State<SimulatedAds>().onScreen()) {
        throw CommandError(fmt::format("{} cannot be done now: an advert covers the screen ({})", command,
                                       AdvertText(*advert)));
    }
}

void CommandInterpreter::RequirePlay(std::string_view command) const {
    RequireNoAdvert(command);
    std::string why = LevelScreen::WhyPlayIsBlocked(world_);
    if (why.empty()) {
        if (const ScreenBlocker* cover = ScreenBlocker::Topmost(world_))
            why = "the screen is covered by " + QuoteForTerminal(cover->gameObject().Path());
    }
    if (!why.empty()) throw CommandError(fmt::format("{} cannot be done now: {}", command, why));
}

}  // namespace overmatch
