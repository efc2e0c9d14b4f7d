#pragma once
// A command of the host program that cannot be carried out: a bad argument, an unknown name,
// a control that is not usable now. The script runner reports it with the line it came from.

#include <stdexcept>
#include <string>

namespace overmatch {

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace overmatch
