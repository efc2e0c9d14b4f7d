#pragma once
// A text input. characterLimit counts characters (UTF-8 code points, never cutting one in
// half); 0 means no limit. SetText (code) is silent; a player's typing fires onValueChanged
// when the text changes, then onEndEdit.

#include "platform/engine/events/Event.h"
#include "platform/engine/widgets/Control.h"

#include <string>
#include <string_view>

namespace overmatch {

class InputField : public Control {
public:
    static constexpr std::string_view kKindName = "InputField";

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    int characterLimit() const { return characterLimit_; }
    // Shortens the current text silently when it is over the new limit.
    void SetCharacterLimit(int limit);

    // A player replaces the text and ends editing: refused (false) unless usable.
    bool PlayerType(std::string value);

    std::vector<const BindingList*> bindingLists() const override {
        return {&onValueChanged.bindings(), &onEndEdit.bindings()};
    }

    static void Reflect(Reflector<InputField>& r) {
        r.Field("interactable", &InputField::interactable)
            .Field("text", &InputField::text_)
            .Field("characterLimit", &InputField::characterLimit_)
            .Field("onValueChanged", &InputField::onValueChanged)
            .Field("onEndEdit", &InputField::onEndEdit);
    }

private:
    std::string Limited(std::string value) const;

    std::string text_;
    int characterLimit_ = 0;
};

}  // namespace overmatch
