#pragma once
// The help of the host program's command line, as a person reads it: the parser's own marks
// stay out of it (the catch-all for stray words, the count of a positional that takes several
// words, their type), and a subcommand's help lists the flags every subcommand shares as well,
// since they may stand anywhere on the line.

#include <CLI/CLI.hpp>

#include <string>

namespace overmatch {

class HelpFormatter : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace overmatch
