// The host program `overmatch`; everything it does is in CommandLine.

#include "CommandLine.h"

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv) {
    return overmatch::CommandLine::Run(argc, argv, std::cin, isatty(STDIN_FILENO) == 1, std::cout, std::cerr);
}
