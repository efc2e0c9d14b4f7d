#pragma once
// Forces a font on the text widget of its object, for labels whose language needs a font that
// covers its script.

#include "platform/engine/core/Component.h"

#include <string>
#include <string_view>

namespace overmatch {

class FontFix : public Component {
public:
    static constexpr std::string_view kKindName = "FontFix";

    std::string theFont;

    void OnEnable() override;

    static void Reflect(Reflector<FontFix>& r) { r.Field("theFont", &FontFix::theFont); }
};

}  // namespace overmatch
