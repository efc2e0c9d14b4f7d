#pragma once
// The third advert network's SDK key for this run: the environment's OVERMATCH_SDK_KEY, else
// the one the build was configured with (the CMake cache setting of the same name), else the
// placeholder that keeps the network off. The key is a secret: callers hand it to the network
// and never print, log or store it.

#include <string>

namespace overmatch {

std::string ConfiguredSdkKey();

}  // namespace overmatch
