#pragma once
// A drop-down list of text options; value is the index of the chosen one. SetValue (code) is
// silent; a player's choice fires onValueChanged when it changes. An index outside the options
// is logged and ignored.

#include "platform/engine/events/Event.h"
#include "platform/engine/widgets/Control.h"

#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class Dropdown : public Control {
public:
    static constexpr std::string_view kKindName = "Dropdown";

    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    // Keeps the chosen index when it is still an option, else the nearest one (0 when none).
    void SetOptions(std::vector<std::string> options);
    int value() const { return value_; }
    void SetValue(int index);
    // The chosen option's text; empty when there is none.
    std::string_view captionText() const;

    // A player's choice: refused (false) unless usable and `index` is one of the options.
    bool PlayerChoose(int index);

    std::vector<const BindingList*> bindingLists() const override { return {&onValueChanged.bindings()}; }

    static void Reflect(Reflector<Dropdown>& r) {
        r.Field("interactable", &Dropdown::interactable)
            .Field("options", &Dropdown::options_)
            .Field("value", &Dropdown::value_)
            .Field("onValueChanged", &Dropdown::onValueChanged);
    }

private:
    bool IsOption(int index) const { return index >= 0 && static_cast<std::size_t>(index) < options_.size(); }
    void LogOutOfRange(int index) const;

    std::vector<std::string> options_;
    int value_ = 0;
};

}  // namespace overmatch
