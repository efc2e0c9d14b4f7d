#pragma once
// The command line of the host program: `overmatch play`, `overmatch profile show|reset|set`,
// `overmatch content check`. The flags --profile, --content, --seed, --json and --verbose mean
// the same in every subcommand and may stand anywhere on the line. Bad flags and values are
// reported with a clear message and exit status 2.

#include <istream>
#include <ostream>

namespace overmatch {

class CommandLine {
public:
    // `inIsTerminal`: standard input is a terminal, so play without --script is interactive.
    static int Run(int argc, const char* const* argv, std::istream& in, bool inIsTerminal, std::ostream& out,
                   std::ostream& err);
};

}  // namespace overmatch
