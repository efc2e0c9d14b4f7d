// A player's actions on controls: each is refused as a touch would be, and followed by one
// frame, so that what it set off settles.

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Dropdown.h"
#include "platform/engine/widgets/InputField.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Toggle.h"
#include "terminal/CommandError.h"
#include "terminal/CommandInterpreter.h"
#include "terminal/NumberText.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

namespace overmatch {

// The pattern the control actions share: refuse during an advert, find the control by name and
// type, refuse it if unusable, and only then act. The frame is not run here but asked for through
// the returned outcome.
CommandOutcome CommandInterpreter::Tap(const ScriptLine& line) {
    RequireNoAdvert("tap");
    const std::string& name = line.argument(0);
    Button& button = Resolver().FindControl<Button>(name, "button");
    RequireUsable(button, name);
    button.Click();
    return CommandOutcome::Frames(1);
}

CommandOutcome CommandInterpreter::SetToggle(const ScriptLine& line) {
    RequireNoAdvert("toggle");
    const std::string& name = line.argument(0);
    const std::string& state = line.argument(1);
    // The state is checked before the lookup, so a misspelt state gets the usage message even when
    // the path is wrong too. Past this line, anything but "on" can only be "off".
    if (state != "on" && state != "off") throw CommandError("usage: toggle PATH on|off");
    Toggle& toggle = Resolver().FindControl<Toggle>(name, "toggle");
    RequireUsable(toggle, name);
    toggle.PlayerSet(state == "on");
    return CommandOutcome::Frames(1);
}

CommandOutcome CommandInterpreter::Slide(const ScriptLine& line) {
    RequireNoAdvert("slide");
    const std::string& name = line.argument(0);
    // Parsed before the slider is looked up, so a bad number is reported first and nothing has
    // been touched when the command is refused.
    auto value = ParseFiniteFloat(line.argument(1));
    if (!value)
        throw CommandError(fmt::format("{} is not a slider value: expected a finite number",
                                       QuoteForTerminal(line.argument(1))));
    Slider& slider = Resolver().FindControl<Slider>(name, "slider");
    RequireUsable(slider, name);
    slider.PlayerSetValue(*value);
    return CommandOutcome::Frames(1);
}

CommandOutcome CommandInterpreter::Type(const ScriptLine& line) {
    RequireNoAdvert("type");
    const std::string& name = line.argument(0);
    // The typed text is what RestFrom gives from argument 1 on, not that single argument, so it
    // can hold several words. It is a string of its own, which lets it be moved into the field
    // below.
    std::string text = line.RestFrom(1);
    InputField& field = Resolver().FindControl<InputField>(name, "input");
    RequireUsable(field, name);
    field.PlayerType(std::move(text));
    return CommandOutcome::Frames(1);
}

CommandOutcome CommandInterpreter::Choose(const ScriptLine& line) {
    RequireNoAdvert("choose");
    const std::string& name = line.argument(0);
    auto index = ParseInt(line.argument(1));
    Dropdown& dropdown = Resolver().FindControl<Dropdown>(name, "dropdown");
    // The dropdown has to be found before the index can be judged, since the valid range depends
    // on its options.
    const std::size_t count = dropdown.options().size();
    // The tests run left to right: an unparsed index is never dereferenced, and a negative one is
    // refused before the cast to an unsigned type. With three options, 0 to 2 pass and 3 is
    // refused.
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= count) {
        // The empty dropdown gets its own message because count - 1 would wrap round to a huge
        // number when count is 0.
        throw CommandError(count == 0 ? fmt::format("dropdown {} has no options", QuoteForTerminal(name))
                                      : fmt::format("dropdown {} has options 0 to {}, not {}",
                                                    QuoteForTerminal(name), count - 1,
                                                    QuoteForTerminal(line.argument(1))));
    }
    // Comes after the index check, so a wrong index on an unusable dropdown is reported as a wrong
    // index.
    RequireUsable(dropdown, name);
    dropdown.PlayerChoose(*index);
    return CommandOutcome::Frames(1);
}

// On a phone every action is a touch, so a key stands for a touch control of the play: a panel
// that covers the screen blocks it as it blocks a button.
CommandOutcome CommandInterpreter::Key(const ScriptLine& line) {
    RequireNoAdvert("key");
    const std::string& name = line.argument(0);
    if (const ScreenBlocker* cover = ScreenBlocker::Topmost(world_)) {
        throw CommandError(fmt::format("key {} cannot be used now: the screen is covered by {}",
                                       QuoteForTerminal(name), QuoteForTerminal(cover->gameObject().Path())));
    }
    // The name goes to the input as written, without a lookup through the resolver. The press is
    // made before the frame is asked for, so that frame runs with the key already pressed.
    world_.input().Press(name);
    return CommandOutcome::Frames(1);
}

}  // namespace overmatch
