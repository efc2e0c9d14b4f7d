#pragma once
// A panel for looking meanings up by hand: a word, a language from the drop-down list (its
// option index is the language's value) and a button that shows the meaning.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Dropdown.h"
#include "platform/engine/widgets/InputField.h"
#include "platform/engine/widgets/Text.h"

#include <string_view>

namespace overmatch {

class Testing : public Component {
public:
    static constexpr std::string_view kKindName = "Testing";

    Ref<Button> _getMeaning;
    Ref<InputField> _word;
    Ref<Text> _meaning;
    Ref<Dropdown> _languages;

    void Start() override;
    void GetMeaning();

    static void Reflect(Reflector<Testing>& r) {
        r.Field("_getMeaning", &Testing::_getMeaning)
            .Field("_word", &Testing::_word)
            .Field("_meaning", &Testing::_meaning)
            .Field("_languages", &Testing::_languages);
    }
};

}  // namespace overmatch
