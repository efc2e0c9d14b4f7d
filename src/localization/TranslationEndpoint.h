#pragma once
// The machine-translation endpoint, reached at a base address that is a setting of the
// authoring tool (never part of the program). The base is checked once, here: only an absolute
// http or https address without query or fragment is taken, so that the only text of a request
// that comes from elsewhere is the escaped source text.

#include "profile/LanguageCodes.h"

#include <optional>
#include <string>
#include <string_view>

namespace overmatch {

class TranslationEndpoint {
public:
    // Nullopt with the reason in `error` when `base` is not such an address.
    static std::optional<TranslationEndpoint> FromBase(std::string_view base, std::string& error);

    const std::string& base() const { return base_; }
    // base + "/translate_a/single?client=gtx&sl=SOURCE&tl=TARGET&dt=t&q=TEXT", the source code
    // as it is named ("zh_CN"), the target's with "-" ("zh-CN"), the text escaped.
    std::string RequestAddress(LanguageCodes source, LanguageCodes target, std::string_view text) const;

private:
    explicit TranslationEndpoint(std::string base) : base_(std::move(base)) {}

    std::string base_;  // without a trailing "/"
};

}  // namespace overmatch
