/*
 * Parses an answer and steps down through first elements, so [[["Bonjour","Hello"]]] yields
 * "Bonjour".
 */
#include "localization/TranslationAnswer.h"

#include <nlohmann/json.hpp>

namespace overmatch {

TranslationAnswer TranslationAnswer::Read(std::string_view body) {
    TranslationAnswer answer;
    // The final false makes the parser return a discarded value instead of throwing.
    const auto top = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (top.is_discarded()) return answer;
    answer.isJson = true;
    const auto first = [](const nlohmann::json& j) -> const nlohmann::json* {
        return j.is_array() && !j.empty() ? &j.front() : nullptr;
    };
    // Once a level is missing or empty, null is carried through the remaining steps and `text`
    // stays unset.
    const nlohmann::json* segments = first(top);
    const nlohmann::json* segment = segments ? first(*segments) : nullptr;
    const nlohmann::json* text = segment ? first(*segment) : nullptr;
    if (text && text->is_string()) answer.text = text->get<std::string>();
    return answer;
}

}  // namespace overmatch
