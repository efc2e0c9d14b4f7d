/*
 * Works out the name from the rules or from `displayName` and writes it into a Text, which keeps
 * that string until the next Refresh.
 */
#include "platform/kit/NameLabel.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"
#include "platform/kit/KitRules.h"
#include "platform/kit/PlayerInput.h"

namespace overmatch {

void NameLabel::SetDisplayName(const std::string& name) {
    displayName = name;
    Refresh();
}

std::string NameLabel::shownName() const {
    if (!PlayerInput::IsPlayer(gameObject())) return displayName;
    // With no rule answering, the player's label falls back to its own `displayName`.
    return world().State<KitRules>().playerName().value_or(displayName);
}

void NameLabel::Refresh() {
    if (Text* label = text ? text.Get() : gameObject().GetComponentInChildren<Text>(true))
        label->text = shownName();
}

}  // namespace overmatch
