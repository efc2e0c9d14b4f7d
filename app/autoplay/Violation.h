#pragma once
// A rule of the game that a session found broken: which one, and what was seen.

#include <string>

namespace overmatch {

struct Violation {
    std::string invariant;  // one of InvariantChecker's names
    std::string message;
};

}  // namespace overmatch
