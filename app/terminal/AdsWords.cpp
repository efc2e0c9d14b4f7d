/*
 * Turns the words of one `ads` line into one changed setting. ApplyAdsWords picks a branch by the
 * first word, then checks the number of words and reads the rest through the helpers. These throw
 * CommandError on a bad word, and a setting is assigned only after they return, so a refused line
 * leaves the settings as they were.
 */
#include "terminal/AdsWords.h"

#include "platform/ads/SimulatedAdSettings.h"
#include "terminal/CommandError.h"
#include "terminal/NumberText.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <initializer_list>
#include <utility>

namespace overmatch {

namespace {

[[noreturn]] void Usage() { throw CommandError(fmt::format("usage: {}", kAdsUsage)); }

// Matches the whole word exactly. A miss lists the choices in the order given: `ads viewer run` is
// told that run is not one of watch|skip|close|vanish. Callers write T out because it cannot be
// deduced from nested braces.
template <typename T>
T OneOf(const std::string& word, std::initializer_list<std::pair<std::string_view, T>> choices) {
    for (const auto& [name, value] : choices) {
        if (word == name) return value;
    }
    std::string list;
    for (const auto& choice : choices) list += (list.empty() ? "" : "|") + std::string(choice.first);
    throw CommandError(
        fmt::format("{} is not one of {}; usage: {}", QuoteForTerminal(word), list, kAdsUsage));
}

bool RewardedKind(const std::string& word) {
    return OneOf<bool>(word, {{"video", true}, {"interstitial", false}});
}

// Both ends are allowed: 0 and 3600 pass, while -1 and 3601 are refused.
double Seconds(const std::string& word) {
    auto seconds = ParseFiniteDouble(word);
    if (!seconds || *seconds < 0 || *seconds > kMaxAdsSeconds) {
        throw CommandError(fmt::format("{} is not a number of seconds from 0 to {}; usage: {}",
                                       QuoteForTerminal(word), kMaxAdsSeconds, kAdsUsage));
    }
    return *seconds;
}

// The count takes in the setting's own word, so `ads viewer skip` has 2.
void RequireWords(const ScriptLine& line, std::size_t count) {
    if (line.argumentCount() != count) Usage();
}

}  // namespace

void ApplyAdsWords(const ScriptLine& line, SimulatedAdSettings& settings) {
    if (line.argumentCount() == 0) Usage();
    const std::string& what = line.argument(0);
    // This form has to be tried before the next branch, which asks for three words: there `ads
    // primary supported` would end in the usage error, as `ads primary off` does.
    if (what == "primary" && line.argumentCount() == 2 &&
        (line.argument(1) == "supported" || line.argument(1) == "unsupported")) {
        settings.primarySupported = line.argument(1) == "supported";
    } else if (what == "primary" || what == "secondary" || what == "third") {
        RequireWords(line, 3);
        // The last arm stands for `third` alone, since the branch lets no other word in.
        SimulatedAdSupplies& supplies = what == "primary"     ? settings.primary
                                        : what == "secondary" ? settings.secondary
                                                              : settings.tertiary;
        const bool rewarded = RewardedKind(line.argument(1));
        using S = SimulatedAdSupply;
        (rewarded ? supplies.rewarded : supplies.interstitial) =
            OneOf<S>(line.argument(2), {{"ready", S::Ready}, {"none", S::None}, {"fail", S::Fail}});
    } else if (what == "viewer") {
        RequireWords(line, 2);
        using V = SimulatedViewer;
        settings.viewer =
            OneOf<V>(line.argument(1),
                     {{"watch", V::Watch}, {"skip", V::Skip}, {"close", V::Close}, {"vanish", V::Vanish}});
    } else if (what == "length") {
        RequireWords(line, 3);
        const bool rewarded = RewardedKind(line.argument(1));
        (rewarded ? settings.rewardedSeconds : settings.interstitialSeconds) = Seconds(line.argument(2));
    } else if (what == "leave" || what == "load" || what == "late") {
        RequireWords(line, 2);
        const double seconds = Seconds(line.argument(1));
        double& setting = what == "leave"  ? settings.leaveAfterSeconds
                          : what == "load" ? settings.loadSeconds
                                           : settings.closingDelaySeconds;
        setting = seconds;
    } else if (what == "closing") {
        RequireWords(line, 2);
        settings.closingRepeats = OneOf<int>(line.argument(1), {{"once", 1}, {"twice", 2}, {"never", 0}});
    } else if (what == "error") {
        // The text may run to several words, so only a lower bound is checked.
        if (line.argumentCount() < 2) Usage();
        settings.loadError = line.RestFrom(1);
    } else {
        throw CommandError(
            fmt::format("{} is not an advert setting; usage: {}", QuoteForTerminal(what), kAdsUsage));
    }
}

}  // namespace overmatch
