/*
 * Runs one script line at a time against the game world. Execute finds the line's command in a
 * fixed table, checks the number of arguments and calls the handler, which reads its arguments,
 * resolves the objects they name, acts and usually steps the world. Whatever cannot be done leaves
 * as a CommandError, and answers go out through Print as text and JSON together. Handlers that act
 * on the game or its clock return true, queries and `ads` return false, and `until` returns true
 * only if it ran a frame. Show keeps the captured screen in lastShown_, because later commands may
 * name things by their number on it.
 */
#include "CommandInterpreter.h"

#include "AdsWords.h"
#include "CharacterResolver.h"
#include "HostAnalyticsSink.h"
#include "Inspector.h"
#include "LevelScreen.h"
#include "NumberText.h"
#include "PrintAnswer.h"
#include "ProfileText.h"
#include "ScriptLine.h"
#include "TerminalText.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Dropdown.h"
#include "platform/engine/widgets/InputField.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/engine/core/World.h"
#include "platform/engine/core/DeviceServices.h"
#include "platform/services/RecordingDevice.h"
#include "platform/kit/Gun.h"
#include "platform/kit/PlayerInput.h"
#include "profile/ProfileServices.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <limits>
#include <span>

namespace overmatch {

// One row of the command table. The two argument counts are inclusive and leave out the command
// word, so `tap PATH` has 1 and 1. The usage text is both the error for a wrong count and the
// command's entry in help's JSON.
struct CommandInterpreter::Command {
    std::string_view name;
    std::size_t minArguments;
    std::size_t maxArguments;
    std::string_view usage;
    bool (CommandInterpreter::*run)(const ScriptLine&);
};

namespace {

// As a maximum it switches off the upper check in Execute, since no argument count can exceed the
// largest size_t.
constexpr std::size_t kRestOfLine = std::numeric_limits<std::size_t>::max();

// Reads a duration for `wait` and for the limit of `until`. Zero passes; text that is no finite
// number, or a negative one, throws a message that opens with `what`.
double NonNegativeSeconds(const std::string& text, std::string_view what) {
    auto seconds = ParseFiniteDouble(text);
    if (!seconds || *seconds < 0) {
        throw CommandError(
            fmt::format("{} must be a number of seconds, 0 or more, not {}", what, QuoteForTerminal(text)));
    }
    return *seconds;
}

// The text a player sees on the object: its own, else the first below it in tree order. Only an
// enabled Text on an active object is seen.
const Text* ShownText(const GameObject& object) {
    // Ends the search for the whole branch, so nothing below an inactive object is looked at.
    if (!object.activeInHierarchy()) return nullptr;
    for (const Text* text : object.GetComponents<Text>()) {
        if (text->enabled()) return text;
    }
    // Depth first: everything below one child is searched before its next sibling, so a deep text
    // under the first child wins over a shallow one under the second.
    for (const Transform* child : object.transform().children()) {
        if (const Text* text = ShownText(child->gameObject())) return text;
    }
    return nullptr;
}

// Shared by the `show` answer and the refusal in RequireNoAdvert, so both describe an advert
// alike. The seconds are rounded to one decimal: 4.26 reads "4.3 s left".
std::string AdvertText(const SimulatedAds::OnScreen& advert) {
    std::string what = advert.network + " " + advert.kind;
    if (!advert.placement.empty()) what += " " + advert.placement;
    return fmt::format("{}, {:.1f} s left", EscapeForTerminal(what), advert.secondsLeft);
}

}  // namespace

// The rows live in a static array, so the span and the row pointers that FindCommand hands out
// stay valid for the whole run.
std::span<const CommandInterpreter::Command> CommandInterpreter::Commands() {
    using C = CommandInterpreter;
    // The size must match the number of rows. Too small a size does not compile, but too large a
    // one does and leaves a row with an empty name and a null handler.
    static constexpr std::array<Command, 26> kCommands{{
        {"tap", 1, 1, "tap PATH|N", &C::Tap},
        {"toggle", 2, 2, "toggle PATH on|off", &C::SetToggle},
        {"slide", 2, 2, "slide PATH VALUE", &C::Slide},
        {"type", 2, kRestOfLine, "type PATH TEXT", &C::Type},
        {"choose", 2, 2, "choose PATH N", &C::Choose},
        {"key", 1, 1, "key NAME", &C::Key},
        {"shoot", 1, 2, "shoot PATH|enemies|allies [N]", &C::Shoot},
        {"damage", 2, 2, "damage PATH|enemies|allies|player N", &C::Damage},
        {"kill", 1, 1, "kill PATH|enemies|allies|player", &C::Kill},
        {"wait", 1, 1, "wait SECONDS", &C::Wait},
        {"frames", 1, 1, "frames N", &C::Frames},
        {"until", 2, 4, "until PATH active|inactive [within SECONDS]", &C::Until},
        {"load", 1, 1, "load SCENE|INDEX", &C::Load},
        {"ads", 1, kRestOfLine, "ads SETTING...", &C::Ads},
        {"show", 0, 0, "show", &C::ShowCommand},
        {"tree", 0, 0, "tree", &C::Tree},
        {"inspect", 1, 1, "inspect PATH", &C::Inspect},
        {"profile", 0, 0, "profile", &C::Profile},
        {"events", 0, 0, "events", &C::Events},
        {"log", 0, 0, "log", &C::LogCommand},
        {"device", 0, 0, "device", &C::Device},
        {"text", 1, 1, "text PATH", &C::TextCommand},
        {"active", 1, 1, "active PATH", &C::Active},
        {"scene", 0, 0, "scene", &C::Scene},
        {"timescale", 0, 1, "timescale [VALUE]", &C::TimeScale},
        {"help", 0, 0, "help", &C::Help},
    }};
    return kCommands;
}

// Compares whole names exactly, so case matters and abbreviations are not accepted. Returns null
// for an unknown name, which Execute turns into an error.
const CommandInterpreter::Command* CommandInterpreter::FindCommand(std::string_view name) {
    for (const Command& c : Commands()) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// An empty line does nothing and returns false. As the argument count is checked before the call,
// a handler may read the arguments up to its row's minimum without asking whether they exist;
// those beyond it are the handler's to check. `timescale` with two words therefore fails here,
// while `until X active within` passes with three and is refused in Until.
bool CommandInterpreter::Execute(const ScriptLine& line) {
    if (line.empty()) return false;
    const Command* command = FindCommand(line.command());
    if (!command)
        throw CommandError(fmt::format("unknown command {}; try help", QuoteForTerminal(line.command())));
    const std::size_t n = line.argumentCount();
    if (n < command->minArguments || n > command->maxArguments) {
        throw CommandError(fmt::format("usage: {}", command->usage));
    }
    return (this->*command->run)(line);
}

// The one way out for answers. Handlers build the text and the JSON every time and leave the
// choice to the json_ flag passed on here, so a new query must supply both.
void CommandInterpreter::Print(const std::string& text, nlohmann::json json, std::string_view command) {
    PrintAnswer(out_, json_, text, std::move(json), command);
}

// Returns true on each call once the game has asked to quit, but prints the notice only the first
// time; quitReported_ remembers that it was said.
bool CommandInterpreter::ReportQuit() {
    if (!world_.device().quitRequested()) return false;
    if (!quitReported_) {
        quitReported_ = true;
        Print("the game quit; the session ends", {{"quit", true}}, "session");
    }
    return true;
}

// Joins up to four parts: the screen, the level, an advert and the banner. The last three add
// their JSON key only when they are present, so a reader must test for the key rather than expect
// a null or false.
void CommandInterpreter::Show() {
    // Stored and not just printed, since a number in a later command refers to the last screen
    // shown. Each `show` may therefore change what a number stands for.
    lastShown_ = Screen::Capture(world_);
    std::string text = lastShown_->ToText();
    nlohmann::json json = lastShown_->ToJson();
    if (auto level = LevelScreen::Capture(world_)) {
        text += level->ToText();
        json["level"] = level->ToJson();
    }
    const SimulatedAds& ads = world_.State<SimulatedAds>();
    if (const auto& advert = ads.onScreen()) {
        text += fmt::format("advert on screen: {} (the game waits for it)\n", AdvertText(*advert));
        json["advert"] = {{"network", advert->network},
                          {"kind", advert->kind},
                          {"placement", advert->placement},
                          {"secondsLeft", advert->secondsLeft}};
    }
    if (ads.bannerShown()) {
        text += "banner: shown by the tertiary network\n";
        json["banner"] = true;
    }
    Print(text, std::move(json), "show");
}

// WhyNotUsable answers with an empty string when the control can be used. Callers ask before they
// touch the control, so a refused action changes nothing. `name` is what the script wrote, for the
// message.
void CommandInterpreter::RequireUsable(const Control& control, std::string_view name) {
    std::string why = WhyNotUsable(control);
    if (!why.empty()) {
        throw CommandError(
            fmt::format("{} {} cannot be used now: {}", ControlWord(control), QuoteForTerminal(name), why));
    }
}

// Rounds a duration up to whole frames. With frames of 0.02 s, 0.05 s is 2.5 frames and gives 3.
// The small subtraction absorbs floating-point noise: a quotient of 3.0000000001 gives 3 and not
// 4.
int CommandInterpreter::FramesFor(double seconds, std::string_view what) const {
    const double frames = std::ceil(seconds / world_.frameDuration() - 1e-9);
    // Must come before the cast below, because converting a double that does not fit into an int
    // is undefined behaviour.
    if (frames > std::numeric_limits<int>::max()) {
        throw CommandError(fmt::format("{} of {} s is more frames than can be counted", what, seconds));
    }
    // For 0 seconds the rounded value is a negative zero, which is not above 0, so the answer is 0
    // frames.
    return frames > 0 ? static_cast<int>(frames) : 0;
}

// ---- a player's actions: each is followed by one frame, so that what it set off settles ----

void CommandInterpreter::RequireNoAdvert(std::string_view command) const {
    // The control actions, `key` and `load` ask this before anything else, so an advert is
    // reported even when the name or value is wrong too. `damage` and `kill` do not ask it and act
    // under an advert.
    if (const auto& advert = world_.State<SimulatedAds>().onScreen()) {
        throw CommandError(fmt::format("{} cannot be done now: an advert covers the screen ({})", command,
                                       AdvertText(*advert)));
    }
}

// The pattern of the control actions: refuse under an advert, find the control by its type, check
// that it is usable, act, then run one frame. Every refusal is thrown before the control is
// touched. Do not use the control reference after the step, since a frame may remove the object.
bool CommandInterpreter::Tap(const ScriptLine& line) {
    RequireNoAdvert("tap");
    const std::string& name = line.argument(0);
    Button& button = Resolver().FindControl<Button>(name, "button");
    RequireUsable(button, name);
    button.Click();
    world_.Step(1);
    return true;
}

bool CommandInterpreter::SetToggle(const ScriptLine& line) {
    RequireNoAdvert("toggle");
    const std::string& name = line.argument(0);
    const std::string& state = line.argument(1);
    // Checked before the lookup, so a wrong word is reported even if the path is wrong as well.
    if (state != "on" && state != "off") throw CommandError("usage: toggle PATH on|off");
    Toggle& toggle = Resolver().FindControl<Toggle>(name, "toggle");
    RequireUsable(toggle, name);
    // Sets the state asked for and does not flip the present one: `toggle X on` passes true even
    // when X is already on.
    toggle.PlayerSet(state == "on");
    world_.Step(1);
    return true;
}

// Only finiteness is checked here, not the slider's range; the parsed value is handed to the
// slider as it is.
bool CommandInterpreter::Slide(const ScriptLine& line) {
    RequireNoAdvert("slide");
    const std::string& name = line.argument(0);
    auto value = ParseFiniteFloat(line.argument(1));
    if (!value)
        throw CommandError(fmt::format("{} is not a slider value: expected a finite number",
                                       QuoteForTerminal(line.argument(1))));
    Slider& slider = Resolver().FindControl<Slider>(name, "slider");
    RequireUsable(slider, name);
    slider.PlayerSetValue(*value);
    world_.Step(1);
    return true;
}

bool CommandInterpreter::Type(const ScriptLine& line) {
    RequireNoAdvert("type");
    const std::string& name = line.argument(0);
    // Takes everything from the second argument on, which is why the table sets no upper limit for
    // `type`: the text may have several words.
    std::string text = line.RestFrom(1);
    InputField& field = Resolver().FindControl<InputField>(name, "input");
    RequireUsable(field, name);
    field.PlayerType(std::move(text));
    world_.Step(1);
    return true;
}

// Options count from 0. The index is checked before the dropdown's usability, so a bad index is
// the error reported even for a dropdown that cannot be used now.
bool CommandInterpreter::Choose(const ScriptLine& line) {
    RequireNoAdvert("choose");
    const std::string& name = line.argument(0);
    auto index = ParseInt(line.argument(1));
    Dropdown& dropdown = Resolver().FindControl<Dropdown>(name, "dropdown");
    const std::size_t count = dropdown.options().size();
    // With 3 options, 0 to 2 pass and 3 is refused; with no options every index is refused.
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= count) {
        // The empty case needs its own message, because count is unsigned and count - 1 would wrap
        // round to a huge number.
        throw CommandError(count == 0 ? fmt::format("dropdown {} has no options", QuoteForTerminal(name))
                                      : fmt::format("dropdown {} has options 0 to {}, not {}",
                                                    QuoteForTerminal(name), count - 1,
                                                    QuoteForTerminal(line.argument(1))));
    }
    RequireUsable(dropdown, name);
    dropdown.PlayerChoose(*index);
    world_.Step(1);
    return true;
}

// On a phone every action is a touch, so a key stands for a touch control of the play: a panel
// that covers the screen blocks it as it blocks a button.
bool CommandInterpreter::Key(const ScriptLine& line) {
    RequireNoAdvert("key");
    const std::string& name = line.argument(0);
    // A null result means that nothing covers the screen and the key may go through.
    if (const ScreenBlocker* cover = ScreenBlocker::Topmost(world_)) {
        throw CommandError(fmt::format("key {} cannot be used now: the screen is covered by {}",
                                       QuoteForTerminal(name), QuoteForTerminal(cover->gameObject().Path())));
    }
    // Pressed before the step, so that the frame run next can react to it.
    world_.input().Press(name);
    world_.Step(1);
    return true;
}

// ---- the fight: shoot is a player's action, damage and kill are a designer's and always act ----

void CommandInterpreter::RequirePlay(std::string_view command) const {
    // Three checks in turn, of which the first to object gives the message: an advert, the level's
    // own reason, then a panel over the screen. The panel is looked up only when the level has no
    // reason.
    RequireNoAdvert(command);
    std::string why = LevelScreen::WhyPlayIsBlocked(world_);
    if (why.empty()) {
        if (const ScreenBlocker* cover = ScreenBlocker::Topmost(world_))
            why = "the screen is covered by " + QuoteForTerminal(cover->gameObject().Path());
    }
    if (!why.empty()) throw CommandError(fmt::format("{} cannot be done now: {}", command, why));
}

// Runs frames until the player's gun can fire, and throws if it cannot within the default limit.
// Every condition is tested again on each pass, because a frame may start an advert, cover the
// screen, kill the player or put the gun away. On return no frame has run since the last tests, so
// the caller may use the player at once.
void CommandInterpreter::ReadyGun(const Ref<CharacterHealth>& player, std::string_view command) {
    const int limit = FramesFor(kDefaultUntilLimit, "the wait for the gun");
    for (int frame = 0;; ++frame) {
        RequirePlay(command);
        CharacterHealth* health = player.Get();
        if (!health || health->isDead()) throw CommandError("the player's character is dead");
        // Passing true includes inactive objects, so a gun that is put away is still found and
        // gets its own message below instead of "carries no gun".
        Gun* gun = health->gameObject().GetComponentInChildren<Gun>(true);
        if (!gun) throw CommandError("the player's character carries no gun");
        if (!gun->isActiveAndEnabled()) {
            throw CommandError("the player's gun is put away: the character is on its way to the next cover");
        }
        if (gun->CanFire()) return;
        // Tested after CanFire, so a gun that becomes ready on the last frame still counts. With a
        // limit of 2 frames the gun is looked at three times and the world stepped twice.
        if (frame == limit) {
            throw CommandError(
                fmt::format("the player's gun was not ready to fire within {} s", kDefaultUntilLimit));
        }
        world_.Step(1);
    }
}

// Fires up to N shots at each target, not N in all: `shoot enemies 2` with three enemies fires at
// most six. The shot count is checked first, then whether play is possible, then the targets. A
// target that is already dead or inactive is skipped without an error.
bool CommandInterpreter::Shoot(const ScriptLine& line) {
    int shots = 1;
    if (line.argumentCount() > 1) {
        auto n = ParseInt(line.argument(1));
        if (!n || *n < 1) {
            throw CommandError(fmt::format("{} is not a number of shots: expected a whole number, 1 or more",
                                           QuoteForTerminal(line.argument(1))));
        }
        shots = *n;
    }
    RequirePlay("shoot");
    const ControlResolver objects = Resolver();
    const CharacterResolver characters(world_, objects);
    const Ref<CharacterHealth> player(&characters.RequirePlayer());
    // Held as Refs and not as pointers, since the frames run between shots may destroy a target,
    // after which Get returns null.
    const std::vector<Ref<CharacterHealth>> targets = characters.Resolve(line.argument(0));
    for (const Ref<CharacterHealth>& target : targets) {
        // The whole list is checked before the first shot, so a list that holds the player is
        // refused with nothing fired.
        if (target.Get() == player.Get()) throw CommandError("the player's character cannot shoot itself");
    }
    auto inPlay = [](const Ref<CharacterHealth>& target) {
        const CharacterHealth* health = target.Get();
        return health && !health->isDead() && health->gameObject().activeInHierarchy();
    };
    // Shots at a target stop once it is dead; the next target is then taken in turn. Readying
    // the gun runs frames, in which the target may fall or go.
    for (const Ref<CharacterHealth>& target : targets) {
        for (int shot = 0; shot < shots && inPlay(target); ++shot) {
            ReadyGun(player, "shoot");
            // Asked again because ReadyGun may have run many frames since the loop's own test;
            // without it the next line could use a target that is gone.
            if (!inPlay(target)) break;
            player.Get()->gameObject().GetComponent<PlayerInput>()->ShootAt(target.Get()->gameObject());
            world_.Step(1);
        }
    }
    return true;
}

// Checks neither for an advert nor for blocked play. All targets are hit before the single frame
// at the end, so the game handles the hits together. An amount of 0 is refused like a negative
// one.
bool CommandInterpreter::Damage(const ScriptLine& line) {
    auto amount = ParseFiniteFloat(line.argument(1));
    if (!amount || *amount <= 0) {
        throw CommandError(fmt::format("{} is not an amount of damage: expected a number above 0",
                                       QuoteForTerminal(line.argument(1))));
    }
    const ControlResolver objects = Resolver();
    for (const Ref<CharacterHealth>& target : CharacterResolver(world_, objects).Resolve(line.argument(0))) {
        // Each Ref is asked only when its turn comes, as hitting one character may remove another.
        if (CharacterHealth* health = target.Get()) health->Hit(*amount);
    }
    world_.Step(1);
    return true;
}

// Like Damage but without an amount: each target still there is killed outright, then one frame
// runs for all of them.
bool CommandInterpreter::Kill(const ScriptLine& line) {
    const ControlResolver objects = Resolver();
    for (const Ref<CharacterHealth>& target : CharacterResolver(world_, objects).Resolve(line.argument(0))) {
        if (CharacterHealth* health = target.Get()) health->Kill();
    }
    world_.Step(1);
    return true;
}

// ---- time and scenes ----

bool CommandInterpreter::Wait(const ScriptLine& line) {
    const double seconds = NonNegativeSeconds(line.argument(0), "a wait");
    // Called only for its error: a wait of too many frames is refused before any time passes. The
    // count itself is not used.
    FramesFor(seconds, "a wait");
    world_.Advance(seconds);
    return true;
}

// Runs exactly the number given, whatever the frame duration. 0 is accepted, runs nothing and
// still returns true.
bool CommandInterpreter::Frames(const ScriptLine& line) {
    auto frames = ParseInt(line.argument(0));
    if (!frames || *frames < 0) {
        throw CommandError(fmt::format("{} is not a number of frames", QuoteForTerminal(line.argument(0))));
    }
    world_.Step(*frames);
    return true;
}

// Looks at the object first and steps only if the state is not there yet, so a condition that
// already holds costs no frame and returns false.
bool CommandInterpreter::Until(const ScriptLine& line) {
    const std::string& name = line.argument(0);
    const std::string& state = line.argument(1);
    if (state != "active" && state != "inactive")
        throw CommandError("usage: until PATH active|inactive [within SECONDS]");
    double limit = kDefaultUntilLimit;
    if (line.argumentCount() > 2) {
        // The table lets three arguments through, so `until X active within` is caught here, as is
        // any third word other than "within".
        if (line.argumentCount() != 4 || line.argument(2) != "within") {
            throw CommandError("usage: until PATH active|inactive [within SECONDS]");
        }
        limit = NonNegativeSeconds(line.argument(3), "the limit");
    }
    const bool wanted = state == "active";
    // A path is looked up every frame, as the object may appear or go; a number or a binding
    // name stands for the object it named when the wait began.
    if (name.empty()) throw CommandError("an object must be named");
    // Digits mean a number on the last screen shown and a leading `=` a binding name; anything
    // else is a path, which need not exist yet.
    const bool byPath = !IsDigits(name) && !name.starts_with('=');
    Ref<GameObject> named = byPath ? Ref<GameObject>() : Ref<GameObject>(Resolver().FindObject(name));
    // For a number or a binding this gives null once the object is destroyed, and the name is not
    // looked up again.
    auto current = [&]() -> GameObject* { return byPath ? world_.Find(name) : named.Get(); };
    const int frames = FramesFor(limit, "the limit");
    for (int frame = 0;; ++frame) {
        GameObject* object = current();
        // A missing object counts as inactive: `until X inactive` succeeds when X does not exist,
        // and `until X active` goes on waiting for it to appear.
        if ((object && object->activeInHierarchy()) == wanted) return frame > 0;
        // Comes after the state test, so a change on the last allowed frame still succeeds. A
        // limit of 0 looks once and runs no frame.
        if (frame == frames) {
            throw CommandError(fmt::format("{} did not become {} within {} s{}", QuoteForTerminal(name),
                                           state, limit, object ? "" : " (there is no such object)"));
        }
        world_.Step(1);
    }
}

// Asks for the scene, runs one frame and then expects the load to have succeeded. A load refused
// outright throws before that frame.
bool CommandInterpreter::Load(const ScriptLine& line) {
    // A suspended game switches no scene until the advert ends, so the load could not happen
    // "at once"; it is refused before anything is asked of the scenes.
    RequireNoAdvert("load");
    const std::string& scene = line.argument(0);
    std::shared_ptr<AsyncOperation> load;
    // A name made only of digits is taken as a build index, so a scene with such a name can be
    // loaded only by its index.
    if (IsDigits(scene)) {
        auto index = ParseInt(scene);
        // Reached when the digits do not fit an int, as with 99999999999.
        if (!index) throw CommandError(fmt::format("there is no scene {} in the build list", scene));
        load = world_.scenes().LoadScene(*index);
    } else {
        load = world_.scenes().LoadScene(scene);
    }
    // The scenes' errors name the scene as it was given.
    if (load->isDone() && !load->succeeded()) throw CommandError(EscapeForTerminal(load->error()));
    world_.Step(1);
    // Covers two failures after the frame: a load that ended with an error, whose text is shown,
    // and one still unfinished.
    if (!load->succeeded()) {
        throw CommandError(
            fmt::format("scene {} could not be loaded: {}", QuoteForTerminal(scene),
                        load->isDone() ? EscapeForTerminal(load->error()) : "the load did not complete"));
    }
    return true;
}

// Changes the live settings in the world's state and runs no frame. A line that ApplyAdsWords
// refuses leaves them as they were.
bool CommandInterpreter::Ads(const ScriptLine& line) {
    ApplyAdsWords(line, world_.State<SimulatedAds>().settings);
    return false;
}

// ---- queries ----

bool CommandInterpreter::ShowCommand(const ScriptLine&) {
    Show();
    return false;
}

bool CommandInterpreter::Tree(const ScriptLine&) {
    Print(TreeToText(world_), TreeToJson(world_), "tree");
    return false;
}

bool CommandInterpreter::Inspect(const ScriptLine& line) {
    const GameObject& object = Resolver().FindObject(line.argument(0));
    Print(InspectToText(object), InspectToJson(object), "inspect");
    return false;
}

// Reads the store afresh on each call. No store and an unreadable one are errors, while an empty
// profile is a normal answer.
bool CommandInterpreter::Profile(const ScriptLine&) {
    auto& store = world_.State<ProfileServices>().store;
    if (!store) throw CommandError("no profile store is open");
    auto entries = store->Entries();
    if (!entries) throw CommandError("the profile could not be read (see log)");
    Print(entries->empty() ? "(the profile is empty)\n" : ProfileToText(*entries), ProfileToJson(*entries),
          "profile");
    return false;
}

// Without an analytics sink the answer is an empty list, not an error. The text form is escaped
// for the terminal, but the JSON keeps the raw event.
bool CommandInterpreter::Events(const ScriptLine&) {
    std::string text;
    nlohmann::json list = nlohmann::json::array();
    if (events_) {
        for (const auto& e : events_->entries()) {
            text += fmt::format("frame {} ({:.3f} s): {}{}\n", e.frame, e.time, e.advertCall ? "advert call: " : "",
                                EscapeForTerminal(e.event));
            // The kind of entry shows in its key: "advertCall" for a call to an advert network,
            // "event" for the rest.
            list.push_back({{e.advertCall ? "advertCall" : "event", e.event}, {"frame", e.frame}, {"time", e.time}});
        }
    }
    Print(text.empty() ? "(no events)\n" : text, nlohmann::json{{"events", std::move(list)}}, "events");
    return false;
}

// What the game asked of the device: opened (or refused) addresses, vibrations, quitting.
bool CommandInterpreter::Device(const ScriptLine&) {
    // Only a RecordingDevice keeps a list of calls, so with another kind of device the cast gives
    // null and the command is refused.
    const auto* device = dynamic_cast<const RecordingDevice*>(&world_.device());
    if (!device) throw CommandError("this device keeps no record of its calls");
    std::string text;
    for (const std::string& call : device->calls()) text += EscapeForTerminal(call) + "\n";
    Print(text.empty() ? "(no device calls)\n" : text, nlohmann::json{{"calls", device->calls()}}, "device");
    return false;
}

bool CommandInterpreter::LogCommand(const ScriptLine&) {
    std::string text;
    nlohmann::json list = nlohmann::json::array();
    for (const LogLine& l : world_.log().Lines()) {
        text += fmt::format("{}: {}\n", ToString(l.level), EscapeForTerminal(l.text));
        list.push_back({{"level", ToString(l.level)}, {"text", l.text}});
    }
    Print(text.empty() ? "(the log is empty)\n" : text, nlohmann::json{{"log", std::move(list)}}, "log");
    return false;
}

// Answers with the text a player sees on the object or below it. If there is none, the error tells
// apart an object without any Text, one whose texts are hidden and one that is inactive.
bool CommandInterpreter::TextCommand(const ScriptLine& line) {
    const GameObject& object = Resolver().FindObject(line.argument(0));
    const Text* text = ShownText(object);
    if (!text) {
        const std::string name = QuoteForTerminal(object.Path());
        if (!object.GetComponentInChildren<Text>(true))
            throw CommandError(fmt::format("{} shows no text", name));
        throw CommandError(
            fmt::format("{} shows no text now: {}", name,
                        object.activeInHierarchy() ? "every text in it is hidden" : "it is inactive"));
    }
    // The path in the JSON is that of the object holding the Text, which may lie below the one
    // that was named.
    Print(EscapeForTerminal(text->text) + "\n",
          nlohmann::json{{"path", text->gameObject().Path()}, {"text", text->text}}, "text");
    return false;
}

// Reports the state in the hierarchy, so an object that is switched on itself answers "inactive"
// under an inactive parent.
bool CommandInterpreter::Active(const ScriptLine& line) {
    const GameObject& object = Resolver().FindObject(line.argument(0));
    const bool active = object.activeInHierarchy();
    Print(active ? "active\n" : "inactive\n", nlohmann::json{{"path", object.Path()}, {"active", active}},
          "active");
    return false;
}

// With no active scene the text says "no scene", while the JSON keeps the empty name.
bool CommandInterpreter::Scene(const ScriptLine&) {
    const auto& scenes = world_.scenes();
    const std::string name = scenes.activeSceneName();
    Print(fmt::format("{} (build index {})\n", name.empty() ? "no scene" : EscapeForTerminal(name),
                      scenes.activeSceneIndex()),
          nlohmann::json{{"scene", name}, {"buildIndex", scenes.activeSceneIndex()}}, "scene");
    return false;
}

// With a value it sets the scale, prints nothing and returns true without running a frame; without
// one it prints the scale and returns false. 0 is accepted.
bool CommandInterpreter::TimeScale(const ScriptLine& line) {
    if (line.argumentCount() == 1) {
        auto scale = ParseFiniteFloat(line.argument(0));
        if (!scale || *scale < 0) {
            throw CommandError(fmt::format("{} is not a time scale: expected a finite number, 0 or more",
                                           QuoteForTerminal(line.argument(0))));
        }
        world_.SetTimeScale(*scale);
        return true;
    }
    Print(fmt::format("{}\n", world_.timeScale()), nlohmann::json{{"timeScale", world_.timeScale()}},
          "timescale");
    return false;
}

// The text is written by hand but the JSON list comes from the table, so a new command must be
// added to the text as well.
bool CommandInterpreter::Help(const ScriptLine&) {
    static constexpr std::string_view kHelp =
        "a player's actions (each runs one frame after it):\n"
        "  tap PATH|N   toggle PATH on|off   slide PATH VALUE   type PATH TEXT   choose PATH N\n"
        "  key NAME   shoot PATH|enemies|allies [N]\n"
        "a designer's hits on characters (PATH, enemies, allies or player):\n"
        "  damage PATH N   kill PATH\n"
        "time and scenes:\n"
        "  wait SECONDS   frames N   until PATH active|inactive [within SECONDS]\n"
        "  load SCENE|INDEX   timescale [VALUE]\n"
        "the simulated advert networks (see docs/scripting.md):\n"
        "  ads primary|secondary|third video|interstitial ready|none|fail   ads viewer watch|skip|close|vanish\n"
        "  ads primary supported|unsupported   ads length video|interstitial SECONDS   ads leave SECONDS\n"
        "  ads load SECONDS   ads closing once|twice|never   ads late SECONDS   ads error TEXT\n"
        "queries:\n"
        "  show   tree   inspect PATH   profile   events   log   device   text PATH   active PATH   scene\n"
        "naming: Canvas/Panel/Button (a path), 3 (a number of the last screen shown),\n"
        "        =Kind.Handler or =Kind.Handler:argument (the first usable control bound to it)\n";
    nlohmann::json commands = nlohmann::json::array();
    for (const Command& c : Commands()) commands.push_back(c.usage);
    Print(std::string(kHelp), nlohmann::json{{"commands", std::move(commands)}}, "help");
    return false;
}

}  // namespace overmatch
