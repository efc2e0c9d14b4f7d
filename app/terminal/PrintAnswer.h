#pragma once
// How the host prints the answer to a command or query: as text, or in JSON mode as one JSON
// line that names the command it answers.

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>

namespace overmatch {

// A text without a final newline gets one; an empty text prints nothing.
void PrintAnswer(std::ostream& out, bool json, const std::string& text, nlohmann::json answer,
                 std::string_view command);

}  // namespace overmatch
