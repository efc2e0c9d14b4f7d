// The host program `overmatch`; everything it does is in CommandLine.

#include "cli/CommandLine.h"
#include "cli/FileInput.h"

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv) {
    overmatch::FileInput in(STDIN_FILENO);
    return overmatch::CommandLine::Run(argc, argv, in, isatty(STDIN_FILENO) == 1, std::cout, std::cerr);
}
