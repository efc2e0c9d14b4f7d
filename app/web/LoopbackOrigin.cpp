/*
 * Compares a request's Host and Origin, in lower case, with the two loopback names and the served
 * port. AcceptsOrigin strips the scheme and leaves the rest to AcceptsHost, so both follow one
 * rule.
 */
#include "web/LoopbackOrigin.h"

#include <algorithm>
#include <cctype>

namespace overmatch {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

bool LoopbackOrigin::AcceptsHost(std::string_view host) const {
    const std::string lower = Lower(host);
    const std::string port = ":" + std::to_string(port_);
    // The whole text must match: on port 8080 `LOCALHOST:8080` passes, while `localhost` and
    // `localhost:80801` do not.
    for (const char* name : {"127.0.0.1", "localhost"}) {
        if (lower == name + port) return true;
        if (port_ == 80 && lower == name) return true;
    }
    return false;
}

bool LoopbackOrigin::AcceptsOrigin(std::string_view origin) const {
    const std::string lower = Lower(origin);
    constexpr std::string_view scheme = "http://";
    return lower.starts_with(scheme) && AcceptsHost(std::string_view(lower).substr(scheme.size()));
}

}  // namespace overmatch
