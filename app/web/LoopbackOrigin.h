#pragma once
// Who may talk to a game served on this machine: requests addressed to the server's own
// loopback address and port, and commands sent from its own page. Another web page open in
// the same browser (or one that renames itself to this address through its own DNS) is
// refused, so that it cannot drive the game.

#include <string>
#include <string_view>

namespace overmatch {

class LoopbackOrigin {
public:
    explicit LoopbackOrigin(int port) : port_(port) {}

    // The Host header: 127.0.0.1:PORT or localhost:PORT (the port left out only when it is
    // 80, as browsers do).
    bool AcceptsHost(std::string_view host) const;
    // The Origin header of a request that changes something: http://127.0.0.1:PORT or
    // http://localhost:PORT.
    bool AcceptsOrigin(std::string_view origin) const;

private:
    int port_;
};

}  // namespace overmatch
