/*
 * Converts between Languages values, their names and the endpoint's codes through two parallel
 * tables indexed by the enumerator's number. Lookups that yield text give an empty view for a
 * number outside the table; lookups that yield a language give nullopt, so a caller must test the
 * result before using it.
 */
#include "localization/LanguageNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace overmatch {

namespace {

// The position is the value: "French" at position 5 is returned by FromName as value 5, so the
// order has to follow the enum.
constexpr std::array<std::string_view, LanguageNames::kCount> kNames = {
    "Arabic",     "Chinese", "Dutch",    "English",    "Filipino", "French",  "German",  "Hindi",
    "Indonesian", "Italian", "Japanese", "Portuguese", "Russian",  "Spanish", "Turkish", "Urdu"};

constexpr std::array<std::string_view, LanguageNames::kCount> kCodes = {
    "ar", "zh_CN", "nl", "en", "tl", "fr", "de", "hi", "id", "it", "ja", "pt_BR", "ru", "es", "tr", "ur"};

}  // namespace

std::string_view LanguageNames::Name(Languages language) {
    const auto value = static_cast<std::size_t>(language);
    // A negative value wraps to a huge std::size_t, so this one comparison covers both ends of the
    // range.
    return value < kNames.size() ? kNames[value] : std::string_view{};
}

std::optional<Languages> LanguageNames::FromName(std::string_view name) {
    const auto* found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end()) return std::nullopt;
    return static_cast<Languages>(found - kNames.begin());
}

std::optional<Languages> LanguageNames::FromNameAnyCase(std::string_view name) {
    const auto* found = std::find_if(kNames.begin(), kNames.end(), [&](std::string_view known) {
        // With both end iterators given, std::equal compares lengths too, so "fren" does not match
        // "French".
        return std::equal(known.begin(), known.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    });
    if (found == kNames.end()) return std::nullopt;
    return static_cast<Languages>(found - kNames.begin());
}

std::optional<Languages> LanguageNames::FromValue(std::int64_t value) {
    if (value < 0 || value >= kCount) return std::nullopt;
    return static_cast<Languages>(value);
}

std::string_view LanguageNames::Code(LanguageCodes code) {
    const auto value = static_cast<std::size_t>(code);
    return value < kCodes.size() ? kCodes[value] : std::string_view{};
}

std::string LanguageNames::TargetCode(LanguageCodes code) {
    std::string text(Code(code));
    std::replace(text.begin(), text.end(), '_', '-');
    return text;
}

}  // namespace overmatch
