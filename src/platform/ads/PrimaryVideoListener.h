#pragma once
// What the placement-based video network reports to its listener. Calls arrive on the main
// thread through the frame loop, never from inside the network call that caused them.

#include <string>

namespace overmatch {

// How a shown placement ended; the numbers are the network's own codes.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class PrimaryVideoListener {
public:
    virtual ~PrimaryVideoListener() = default;

    virtual void OnPrimaryAdReady(const std::string& placementId) = 0;
    virtual void OnPrimaryAdStarted(const std::string& placementId) = 0;
    virtual void OnPrimaryAdError(const std::string& message) = 0;
    virtual void OnPrimaryAdFinished(const std::string& placementId, ShowResult result) = 0;

protected:
    PrimaryVideoListener() = default;
    PrimaryVideoListener(const PrimaryVideoListener&) = default;
    PrimaryVideoListener& operator=(const PrimaryVideoListener&) = default;
};

}  // namespace overmatch
