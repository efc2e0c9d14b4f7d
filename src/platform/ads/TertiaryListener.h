#pragma once
// Receives the SDK-key network's events: short texts such as "LOADED", "LOADFAILED" or ones
// that contain "REWARD". Delivered on the main thread through the frame loop.

#include <string>

namespace overmatch {

class TertiaryListener {
public:
    virtual ~TertiaryListener() = default;
    virtual void OnTertiaryNetworkEvent(const std::string& text) = 0;

protected:
    TertiaryListener() = default;
    TertiaryListener(const TertiaryListener&) = default;
    TertiaryListener& operator=(const TertiaryListener&) = default;
};

}  // namespace overmatch
