#pragma once
// What the game asks of the device and its platform: vibration, opening an address, quitting,
// the application's identity, the screen's sleep time-out, graphics quality and the scene's
// sky and ambient light. A world starts with a NullDevice; headless hosts install a recording one.

#include "platform/engine/math/Color.h"

#include <string>

namespace overmatch {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    virtual void Vibrate() = 0;
    // Returns false when the address was refused (an unsupported scheme, a malformed address).
    virtual bool OpenURL(const std::string& address) = 0;
    virtual void Quit() = 0;
    // The game asked to quit; the host ends its session.
    virtual bool quitRequested() const = 0;
    virtual std::string applicationIdentifier() const = 0;

    // Seconds before the screen sleeps; kNeverSleep keeps it awake.
    virtual void SetSleepTimeout(int seconds) = 0;
    virtual int sleepTimeout() const = 0;
    static constexpr int kNeverSleep = -1;

    virtual void SetQualityLevel(int level) = 0;
    virtual int qualityLevel() const = 0;

    virtual void SetSkybox(const std::string& material) = 0;
    virtual std::string skybox() const = 0;
    virtual void SetAmbientLight(Color color) = 0;
    virtual Color ambientLight() const = 0;
};

}  // namespace overmatch
