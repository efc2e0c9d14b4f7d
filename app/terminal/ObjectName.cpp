/*
 * Sorts a written name into one of the forms by the first test it passes; nothing is looked up
 * here, so unknown words pass as paths.
 */
#include "terminal/ObjectName.h"

#include "terminal/CommandError.h"
#include "terminal/NumberText.h"

namespace overmatch {

ObjectName ObjectName::Of(std::string_view text) {
    if (text.empty()) throw CommandError("an object must be named");
    if (IsDigits(text)) return ObjectName(Form::Number, text);
    // Reading front() is valid here because an empty text has been refused above.
    if (text.front() == '=') return ObjectName(Form::Binding, text);
    return ObjectName(Form::Path, text);
}

ObjectName ObjectName::OfCharacter(std::string_view text) {
    if (text == "player") return ObjectName(Form::Player, text);
    if (text == "enemies") return ObjectName(Form::Enemies, text);
    if (text == "allies") return ObjectName(Form::Allies, text);
    return Of(text);
}

}  // namespace overmatch
