/*
 * Checks a base address and builds request addresses on it. The constructor is private, so outside
 * code gets its first endpoint from FromBase, where the first check that fails writes the reason
 * and ends the attempt.
 */
#include "localization/TranslationEndpoint.h"

#include "localization/LanguageNames.h"
#include "platform/services/WebClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace overmatch {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test guards std::equal, which reads as many characters of `text` as the prefix
    // has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

std::optional<TranslationEndpoint> TranslationEndpoint::FromBase(std::string_view base, std::string& error) {
    // Fills `error` and returns nullopt, so each check can refuse in one statement.
    const auto refuse = [&](std::string_view why) {
        error = fmt::format("the endpoint address '{}' is refused: {}", base, why);
        return std::nullopt;
    };
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(base, "https://"))
        schemeEnd = 8;
    else if (StartsWithNoCase(base, "http://"))
        schemeEnd = 7;
    else
        return refuse("it must be an absolute http:// or https:// address");
    // The cast keeps bytes above 0x7f, as in UTF-8 text, from counting as negative and so as
    // control characters.
    if (std::any_of(base.begin(), base.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return refuse("it holds a space or a control character");
    if (base.find('?') != std::string_view::npos) return refuse("it must not hold a query ('?')");
    if (base.find('#') != std::string_view::npos) return refuse("it must not hold a fragment ('#')");
    const std::string_view rest = base.substr(schemeEnd);
    // Without a "/" the search gives npos and the host is the whole rest; "host:80/a" gives
    // "host:80", port included.
    const std::string_view host = rest.substr(0, rest.find('/'));
    if (host.empty() || host.find('@') == 0 || host.back() == '@' || host.front() == ':')
        return refuse("it names no host");
    if (const std::string problem = WebClient::AddressProblem(base); !problem.empty())
        return refuse(fmt::format("it is no valid address ({})", problem));
    // RequestAddress adds its own "/", so trailing ones are dropped: "host/a//" keeps "host/a".
    // The size bound stops the loop at the end of the host.
    std::string_view kept = base;
    while (kept.size() > schemeEnd + host.size() && kept.back() == '/') kept.remove_suffix(1);
    return TranslationEndpoint(std::string(kept));
}

std::string TranslationEndpoint::RequestAddress(LanguageCodes source, LanguageCodes target,
                                                std::string_view text) const {
    // Only the text needs escaping; both codes come from the fixed table in LanguageNames.
    return fmt::format("{}/translate_a/single?client=gtx&sl={}&tl={}&dt=t&q={}", base_,
                       LanguageNames::Code(source), LanguageNames::TargetCode(target),
                       WebClient::EscapeQueryValue(text));
}

}  // namespace overmatch
