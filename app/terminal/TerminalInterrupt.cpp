/*
 * Keeps Ctrl-C as a flag that the signal handler sets and Take reads and resets, so several
 * presses before one Take count as one stop.
 */
#include "terminal/TerminalInterrupt.h"

namespace overmatch {
namespace {

volatile sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

}  // namespace

TerminalInterrupt::TerminalInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // A read waiting when the signal comes is resumed instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    interrupted = 0;
    sigaction(SIGINT, &action, &previous_);
}

TerminalInterrupt::~TerminalInterrupt() { sigaction(SIGINT, &previous_, nullptr); }

bool TerminalInterrupt::Take() {
    if (!interrupted) return false;
    interrupted = 0;
    return true;
}

void TerminalInterrupt::Clear() { interrupted = 0; }

}  // namespace overmatch
