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

// The longest time a setting takes: an hour is more than any advert or network lasts, and a
// bound keeps every time the networks count short to print and within the frames of a run.
inline constexpr double kMaxAdsSeconds = 3600;

// Applies the line's words to `settings`; throws CommandError, changing nothing, when they are
// not one of the forms above.
void ApplyAdsWords(const ScriptLine& line, SimulatedAdSettings& settings);

}  // namespace overmatch
