#pragma once
// How a script names what a command acts on, told apart in this one place:
//   Canvas/PausePanel/Resume    a path of names from a root of the loaded scenes
//   3                           a number of the screen last shown (only the digits 0-9)
//   =Kind.Handler[:argument]    the first usable control bound to that handler
//   player, enemies, allies     groups of characters, where a command acts on characters
// ControlResolver and CharacterResolver find what each form names.

#include <string_view>

namespace overmatch {

class ObjectName {
public:
    enum class Form { Path, Number, Binding, Player, Enemies, Allies };

    // The name of an object or a control; throws CommandError when it is empty.
    static ObjectName Of(std::string_view text);
    // The name of a character or a group of characters.
    static ObjectName OfCharacter(std::string_view text);

    Form form() const { return form_; }
    // As written, '=' of a binding included; it views the text the name was read from.
    std::string_view text() const { return text_; }

private:
    ObjectName(Form form, std::string_view text) : form_(form), text_(text) {}

    Form form_;
    std::string_view text_;
};

}  // namespace overmatch
