#pragma once
// One advert object of the load-then-show network: created for a placement id, loaded once,
// shown once, then disposed (destroyed). Destroying it drops every callback it still owes.

#include "platform/ads/SecondaryAdvertCallbacks.h"

#include <string>

namespace overmatch {

class GameObject;

enum class SecondaryAdvertKind { Interstitial, RewardedVideo };

class SecondaryAdvert {
public:
    virtual ~SecondaryAdvert() = default;

    virtual SecondaryAdvertKind kind() const = 0;
    virtual const std::string& placementId() const = 0;

    // The scene object that delivers this advert's callbacks; none arrive once it is
    // destroyed (or while none is registered).
    virtual void RegisterWith(GameObject& receiver) = 0;
    virtual void SetCallbacks(SecondaryAdvertCallbacks callbacks) = 0;
    virtual void Load() = 0;
    // Shows the loaded advert full screen; a call before it loaded, or a second call, is
    // ignored by the network.
    virtual void Show() = 0;

protected:
    SecondaryAdvert() = default;
    SecondaryAdvert(const SecondaryAdvert&) = default;
    SecondaryAdvert& operator=(const SecondaryAdvert&) = default;
};

}  // namespace overmatch
