#pragma once
// A command's answer, told both ways: the text a person reads, and the JSON a program reads.
// A front end picks one; the terminal prints the JSON as one line naming the command.

#include <nlohmann/json.hpp>

#include <string>

namespace overmatch {

struct Answer {
    std::string command;  // the command it answers, as JSON names it
    std::string text;
    nlohmann::json json;
};

}  // namespace overmatch
