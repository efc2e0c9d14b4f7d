#pragma once
// The names of the sixteen languages as content and the host write them, and the codes the
// translation endpoint reads. Values from a file or a command line are checked here, so no
// number outside the sixteen ever becomes a Languages value.

#include "profile/LanguageCodes.h"
#include "profile/Languages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

class LanguageNames {
public:
    static constexpr int kCount = 16;

    // "Arabic" ... "Urdu".
    static std::string_view Name(Languages language);
    static std::optional<Languages> FromName(std::string_view name);
    // The same in any case ("french", "FRENCH"), for what a person types.
    static std::optional<Languages> FromNameAnyCase(std::string_view name);
    static std::optional<Languages> FromValue(std::int64_t value);

    // The code's enumerator name, as a source language is sent: "zh_CN".
    static std::string_view Code(LanguageCodes code);
    // As a target is sent: every "_" written as "-", "zh-CN".
    static std::string TargetCode(LanguageCodes code);
};

}  // namespace overmatch
