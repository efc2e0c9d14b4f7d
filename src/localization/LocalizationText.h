#pragma once
// Shows a text widget's authored text in the player's language. The authored text is captured
// once, at creation, and is the lookup key from then on: each activation and each change of
// language localizes from it again, so what code writes into the widget meanwhile is replaced.
// The key is resolved into a handle the first time it is localized, so the later lookups skip
// lowering and hashing it.

#include "localization/TextHandle.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Text.h"
#include "profile/Languages.h"

#include <string>
#include <string_view>

namespace overmatch {

class LocalizationText : public Component {
public:
    static constexpr std::string_view kKindName = "LocalizationText";

    Ref<Text> myText;  // when not set, the Text of the object's first child
    std::string sourceText;
    Languages currentLanguage = Languages::Arabic;

    void InitLocalizeText();
    void CheckForLanguage();

    void Awake() override;
    void OnEnable() override { InitLocalizeText(); }

    static void Reflect(Reflector<LocalizationText>& r) {
        r.Field("myText", &LocalizationText::myText)
            .Handler("InitLocalizeText", &LocalizationText::InitLocalizeText);
    }

private:
    TextHandle sourceHandle_;
};

}  // namespace overmatch
