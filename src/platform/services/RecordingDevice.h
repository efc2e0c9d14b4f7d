#pragma once
// A headless device: it keeps every setting and records every call, in order, as a line
// ("vibrate", "open https://...", "quit"), for tests and the host's output. Addresses are
// opened only with an allowed scheme, and never through a shell.

#include "platform/engine/core/NullDevice.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace overmatch {

class RecordingDevice : public NullDevice {
public:
    explicit RecordingDevice(std::string applicationIdentifier = "com.overmatch.game")
        : NullDevice(std::move(applicationIdentifier)) {}

    void Vibrate() override;
    bool OpenURL(const std::string& address) override;
    void Quit() override;

    // Schemes OpenURL accepts besides http and https (the store's own scheme).
    void AllowScheme(std::string scheme) { schemes_.insert(std::move(scheme)); }

    const std::vector<std::string>& calls() const { return calls_; }
    int vibrations() const { return vibrations_; }

private:
    std::set<std::string> schemes_{"http", "https"};
    std::vector<std::string> calls_;
    int vibrations_ = 0;
};

}  // namespace overmatch
