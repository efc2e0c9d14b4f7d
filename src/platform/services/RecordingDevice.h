#pragma once
// A headless device: it keeps every setting and records every call, in order, as a line
// ("vibrate", "open https://...", "quit"), for tests and the host's output. Addresses are
// opened only with an allowed scheme, and never through a shell.

#include "platform/services/DeviceServices.h"

#include <set>
#include <string>
#include <vector>

namespace overmatch {

class RecordingDevice : public DeviceServices {
public:
    explicit RecordingDevice(std::string applicationIdentifier = "com.overmatch.game");

    void Vibrate() override;
    bool OpenURL(const std::string& address) override;
    void Quit() override;
    std::string applicationIdentifier() const override { return applicationIdentifier_; }
    void SetSleepTimeout(int seconds) override { sleepTimeout_ = seconds; }
    int sleepTimeout() const override { return sleepTimeout_; }
    void SetQualityLevel(int level) override { qualityLevel_ = level; }
    int qualityLevel() const override { return qualityLevel_; }
    void SetSkybox(const std::string& material) override { skybox_ = material; }
    std::string skybox() const override { return skybox_; }
    void SetAmbientLight(Color color) override { ambient_ = color; }
    Color ambientLight() const override { return ambient_; }

    // Schemes OpenURL accepts besides http and https (the store's own scheme).
    void AllowScheme(std::string scheme) { schemes_.insert(std::move(scheme)); }

    const std::vector<std::string>& calls() const { return calls_; }
    bool quitRequested() const override { return quit_; }
    int vibrations() const { return vibrations_; }

private:
    std::string applicationIdentifier_;
    std::set<std::string> schemes_{"http", "https"};
    std::vector<std::string> calls_;
    int sleepTimeout_ = 0;
    int qualityLevel_ = 0;
    std::string skybox_;
    Color ambient_{};
    bool quit_ = false;
    int vibrations_ = 0;
};

}  // namespace overmatch
