#pragma once
// Puts the agreement text into its text widget each time the start-up screen shows it.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Text.h"

#include <string>
#include <string_view>

namespace overmatch {

class PrivacyPolicy : public Component {
public:
    static constexpr std::string_view kKindName = "PrivacyPolicy";

    Ref<Text> m_Text_privacyPolicy;
    std::string AgrementText;

    void OnEnable() override;

    static void Reflect(Reflector<PrivacyPolicy>& r) {
        r.Field("m_Text_privacyPolicy", &PrivacyPolicy::m_Text_privacyPolicy)
            .Field("AgrementText", &PrivacyPolicy::AgrementText);
    }
};

}  // namespace overmatch
