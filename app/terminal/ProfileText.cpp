#include "terminal/ProfileText.h"

#include "terminal/NumberText.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <limits>

namespace overmatch {
namespace {

std::string ValueText(const PreferenceValue& value) {
    if (auto* i = std::get_if<int>(&value)) return fmt::format("{}", *i);
    if (auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return QuoteForTerminal(std::get<std::string>(value));
}

// A key is one word of the line as it is, unless it holds a blank, a quote or an escape, or is
// empty: then it is quoted, as `profile set` would be given it, so that the line reads one way.
std::string KeyText(const std::string& key) {
    const bool plain =
        !key.empty() && key.find_first_of(" \t\"") == std::string::npos && EscapeForTerminal(key) == key;
    return plain ? key : QuoteForTerminal(key);
}

}  // namespace

std::string ProfileToText(const std::vector<PreferenceEntry>& entries) {
    std::string out;
    for (const auto& e : entries) {
        out += fmt::format("{} {} {}\n", KeyText(e.key), TypeName(e.value), ValueText(e.value));
    }
    return out;
}

nlohmann::json ProfileToJson(const std::vector<PreferenceEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : entries) {
        nlohmann::json value;
        if (auto* f = std::get_if<float>(&e.value)) {
            // JSON numbers are doubles: the double nearest the float's shortest text prints as that
            // text, where the float widened would print all its binary digits (1.2999999523162842).
            value = ParseFiniteDouble(FloatText(*f)).value_or(static_cast<double>(*f));
        } else {
            value = std::visit([](const auto& v) { return nlohmann::json(v); }, e.value);
        }
        list.push_back({{"key", e.key}, {"type", TypeName(e.value)}, {"value", std::move(value)}});
    }
    return nlohmann::json{{"entries", std::move(list)}};
}

std::optional<PreferenceValue> ParseProfileValue(std::string_view type, std::string_view text,
                                                 std::string& error) {
    if (type == "int") {
        if (auto v = ParseInt(text)) return *v;
        error = fmt::format("{} is not an int: expected a whole decimal number from {} to {}",
                            QuoteForTerminal(text), std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max());
        return std::nullopt;
    }
    if (type == "float") {
        if (auto v = ParseFiniteFloat(text)) return *v;
        error = fmt::format("{} is not a float: expected a finite number within float's range",
                            QuoteForTerminal(text));
        return std::nullopt;
    }
    if (type == "string") return std::string(text);
    error = fmt::format("{} is not a type: expected int, float or string", QuoteForTerminal(type));
    return std::nullopt;
}

}  // namespace overmatch
