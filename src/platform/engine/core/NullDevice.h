#pragma once
// The device a world has until its host installs one: it keeps the settings the game writes so
// that they read back, remembers a request to quit, and does nothing else — it never vibrates and
// opens no address. Hosts that show or check what the game asked of the device install a
// recording one.

#include "platform/engine/core/DeviceServices.h"

#include <string>
#include <utility>

namespace overmatch {

class NullDevice : public DeviceServices {
public:
    explicit NullDevice(std::string applicationIdentifier = "com.overmatch.game")
        : applicationIdentifier_(std::move(applicationIdentifier)) {}

    void Vibrate() override {}
    bool OpenURL(const std::string&) override { return false; }
    void Quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    std::string applicationIdentifier() const override { return applicationIdentifier_; }
    void SetSleepTimeout(int seconds) override { sleepTimeout_ = seconds; }
    int sleepTimeout() const override { return sleepTimeout_; }
    void SetQualityLevel(int level) override { qualityLevel_ = level; }
    int qualityLevel() const override { return qualityLevel_; }
    void SetSkybox(const std::string& material) override { skybox_ = material; }
    std::string skybox() const override { return skybox_; }
    void SetAmbientLight(Color color) override { ambient_ = color; }
    Color ambientLight() const override { return ambient_; }

private:
    std::string applicationIdentifier_;
    int sleepTimeout_ = 0;
    int qualityLevel_ = 0;
    std::string skybox_;
    Color ambient_{};
    bool quit_ = false;
};

}  // namespace overmatch
