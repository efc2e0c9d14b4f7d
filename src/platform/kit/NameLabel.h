#pragma once
// The name over a character. The player's character (the one with PlayerInput) shows the
// name the game's rules give (KitRules::playerName); others show their own displayName.
// The text is written on each activation, whenever the name is set, and on Refresh.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Text.h"

#include <string>
#include <string_view>

namespace overmatch {

class NameLabel : public Component {
public:
    static constexpr std::string_view kKindName = "NameLabel";

    std::string displayName;
    Ref<Text> text;  // empty: the first Text on this object or below it

    void SetDisplayName(const std::string& name);
    // The name the label shows.
    std::string shownName() const;

    void OnEnable() override { Refresh(); }
    // Writes the shown name again: the player's name may have changed since.
    void Refresh();

    static void Reflect(Reflector<NameLabel>& r) {
        r.Field("displayName", &NameLabel::displayName)
            .Field("text", &NameLabel::text)
            .Handler("SetDisplayName", &NameLabel::SetDisplayName);
    }
};

}  // namespace overmatch
