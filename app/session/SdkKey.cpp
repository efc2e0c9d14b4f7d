/*
 * Takes the first value found: the environment's, the build's, then the placeholder. An empty
 * value counts as unset, and the environment is read at every call.
 */
#include "session/SdkKey.h"

#include "platform/ads/AdNetworks.h"

#include <cstdlib>

namespace overmatch {

std::string ConfiguredSdkKey() {
    if (const char* fromEnvironment = std::getenv("OVERMATCH_SDK_KEY"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
#ifdef OVERMATCH_SDK_KEY
    if (const std::string fromBuild = OVERMATCH_SDK_KEY; !fromBuild.empty()) return fromBuild;
#endif
    return std::string(AdNetworks::kPlaceholderSdkKey);
}

}  // namespace overmatch
