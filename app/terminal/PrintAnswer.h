#pragma once
// How the terminal prints the answer to a command or query: as text, or in JSON mode as one
// JSON line that names the command it answers.

#include "terminal/Answer.h"

#include <ostream>

namespace overmatch {

// A text without a final newline gets one; an empty text prints nothing.
void PrintAnswer(std::ostream& out, bool json, const Answer& answer);

}  // namespace overmatch
