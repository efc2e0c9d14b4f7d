#pragma once
// Ctrl-C at the terminal, while a person plays: instead of ending the program, it asks the
// command that lets time pass to stop. (At the prompt the line editor takes Ctrl-C as a key.)
// The program's own handling lasts as long as this object; one at a time.

#include "terminal/StopRequest.h"

#include <signal.h>

namespace overmatch {

class TerminalInterrupt : public StopRequest {
public:
    TerminalInterrupt();
    ~TerminalInterrupt() override;
    TerminalInterrupt(const TerminalInterrupt&) = delete;
    TerminalInterrupt& operator=(const TerminalInterrupt&) = delete;

    bool Take() override;
    void Clear() override;

private:
    struct sigaction previous_ {};
};

}  // namespace overmatch
