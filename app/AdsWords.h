#pragma once
// The words of the host's `ads` command, which steer the simulated advert networks:
//   ads primary|secondary|third video|interstitial ready|none|fail
//   ads primary supported|unsupported
//   ads viewer watch|skip|close|vanish
//   ads length video|interstitial SECONDS   ads leave SECONDS   ads load SECONDS
//   ads closing once|twice|never            ads late SECONDS    ads error TEXT
// See docs/scripting.md for what each means.

#include <string_view>

namespace overmatch {

class ScriptLine;
struct SimulatedAdSettings;

inline constexpr std::string_view kAdsUsage =
    "ads primary|secondary|third video|interstitial ready|none|fail, ads primary supported|unsupported, "
    "ads viewer watch|skip|close|vanish, ads length video|interstitial SECONDS, ads leave SECONDS, "
    "ads load SECONDS, ads closing once|twice|never, ads late SECONDS, ads error TEXT";

// Applies the line's words to `settings`; throws CommandError, changing nothing, when they are
// not one of the forms above.
void ApplyAdsWords(const ScriptLine& line, SimulatedAdSettings& settings);

}  // namespace overmatch
