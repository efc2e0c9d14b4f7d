#pragma once
// How a script names an object or a control, so that it can be written from the game's rules
// alone:
//   Canvas/PausePanel/Resume    a path of names from a root of the loaded scenes
//   3                           the third usable control of the screen last shown
//   =GameStateManager.OkButton  the first usable control, in tree order, with a binding to that
//                               handler of that component kind; "=LevelSelect.LoadLevel:2" only
//                               among bindings with that argument. Object actions read as
//                               GameObject.Activate / Deactivate / ToggleActive, and their
//                               argument is the target's path.
// ObjectName tells the forms apart. Every failure is a CommandError that says what was looked
// for.

#include "platform/engine/events/Binding.h"
#include "platform/engine/widgets/Control.h"
#include "terminal/CommandError.h"
#include "terminal/Screen.h"

#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

class GameObject;
class World;

struct BindingName {
    std::string kind;
    std::string handler;
    std::optional<std::string> argument;
};

// The part after '=': "Kind.Handler" or "Kind.Handler:argument"; nullopt when malformed.
std::optional<BindingName> ParseBindingName(std::string_view text);
bool BindingMatches(const Binding& binding, const BindingName& name);

class ControlResolver {
public:
    // `lastShown` may be null before any screen was shown.
    ControlResolver(World& world, const Screen* lastShown) : world_(world), lastShown_(lastShown) {}

    // Paths find inactive objects too; a number or a binding name gives the control's object.
    GameObject& FindObject(std::string_view name) const;

    // A control of kind T ("button" is how messages call it). A binding name considers only
    // controls of kind T, so "tap =Menu.Play" finds the button even when a toggle is bound too.
    // Whether the control is usable now is for the caller to check.
    template <typename T>
    T& FindControl(std::string_view name, std::string_view word) const {
        return static_cast<T&>(Find(
            name, [](const Control& c) { return dynamic_cast<const T*>(&c) != nullptr; }, word));
    }

private:
    Control& Find(std::string_view name, bool (*accepts)(const Control&), std::string_view word) const;
    Control& FromNumber(std::string_view name) const;
    Control& FromBinding(std::string_view name, bool (*accepts)(const Control&), std::string_view word) const;

    World& world_;
    const Screen* lastShown_;
};

}  // namespace overmatch
