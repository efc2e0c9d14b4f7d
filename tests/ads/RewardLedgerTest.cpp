// The reward ledger on its own: which show each report settles, for shows reported by placement
// and order and shows settled by their own id, with reports that come late, twice or never.

#include "ads/RewardLedger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace overmatch {
namespace {

// Each show is told apart by the type it was shown for.
RewardedVideoType TypeOf(char show) { return static_cast<RewardedVideoType>(show - 'A' + 1); }
// Turns a settled reward back into its letter, undoing `TypeOf`: 'B' is stored as type 2, and 2 -
// 1 + 'A' gives 'B' again. An empty result becomes '-', so a test step can expect "nothing" in the
// same field as a show.
char ShowOf(const std::optional<RewardLedger::Reward>& reward) {
    return reward ? static_cast<char>(static_cast<int>(reward->type) - 1 + 'A') : '-';
}

enum class Op {
    Show,    // a show of `placement` (none: settled by its id) in the current frame
    Run,     // the next frame, in which the game runs
    Clear,   // nothing covers the game now
    Report,  // a report naming `placement`; settles `show` ('-': nothing)
    Settle,  // the report of show `show`'s own advert; settles `expected` ('-': nothing)
};
// The meaning of `show` depends on the step: for a show or a settle it says which show is meant,
// for a report it is the result expected. `expected` is used by settle steps alone, and run and
// clear steps use none of the fields.
struct Step {
    Op op;
    std::string placement = {};
    char show = '-';
    char expected = '-';
};

// Placement names are matched exactly, including case: one of the cases reports "RewardedVideo"
// and must settle nothing.
const std::string kVideo = "rewardedVideo";
const std::string kInterstitial = "video";

TEST(RewardLedgerTest, EachReportSettlesTheShowItCanBeForAndNoOtherAtMostOnce) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // Shows still waiting for their report at the end. It is 1 only in the last case, where A
        // takes the one report and B stays open.
        std::size_t openAfter;
    };
    // As an example, take the late report during the next show. A opens in frame 1 and the game
    // runs in frame 2, so A may now be settled. B opens in frame 2 and is still on screen, so the
    // report goes to A and a second one finds nothing. Once frame 3 has run, the next report
    // settles B.
    const std::vector<Case> cases = {
        {"a report while its show is on screen is a repeat of an earlier one",
         {{Op::Show, kVideo, 'A'},
          {Op::Report, kVideo, '-'},
          {Op::Run},
          {Op::Report, kVideo, 'A'},
          {Op::Report, kVideo, '-'}},
         0},
        {"a report that comes once nothing covers the game is for the show before",
         {{Op::Show, kVideo, 'A'}, {Op::Report, kVideo, '-'}, {Op::Clear}, {Op::Report, kVideo, 'A'}},
         0},
        {"late reports settle the shows of their placement in order",
         {{Op::Show, kVideo, 'A'},
          {Op::Run},
          {Op::Show, kVideo, 'B'},
          {Op::Run},
          {Op::Report, kVideo, 'A'},
          {Op::Report, kVideo, 'B'},
          {Op::Report, kVideo, '-'}},
         0},
        {"a late report that comes during the next show is the earlier show's",
         {{Op::Show, kVideo, 'A'},
          {Op::Run},
          {Op::Show, kVideo, 'B'},
          {Op::Report, kVideo, 'A'},
          {Op::Report, kVideo, '-'},
          {Op::Run},
          {Op::Report, kVideo, 'B'}},
         0},
        {"a repeat that comes during the next show settles nothing",
         {{Op::Show, kVideo, 'A'},
          {Op::Run},
          {Op::Report, kVideo, 'A'},
          {Op::Show, kVideo, 'B'},
          {Op::Report, kVideo, '-'},
          {Op::Run},
          {Op::Report, kVideo, 'B'}},
         0},
        {"reports of another placement, or of none, touch no rewarded show",
         {{Op::Show, kVideo, 'A'},
          {Op::Run},
          {Op::Report, kInterstitial, '-'},
          {Op::Report, "", '-'},
          {Op::Report, "RewardedVideo", '-'},
          {Op::Report, kVideo, 'A'}},
         0},
        {"each placement keeps its own order",
         {{Op::Show, kVideo, 'A'},
          {Op::Run},
          {Op::Show, kInterstitial, 'B'},
          {Op::Run},
          {Op::Report, kInterstitial, 'B'},
          {Op::Report, kVideo, 'A'}},
         0},
        {"a show settled by its id is settled once, and never by a placement's report",
         {{Op::Show, "", 'A'},
          {Op::Run},
          {Op::Report, "", '-'},
          {Op::Report, kVideo, '-'},
          {Op::Settle, "", 'A', 'A'},
          {Op::Settle, "", 'A', '-'}},
         0},
        {"shows settled by id and by placement interleave without touching each other",
         {{Op::Show, kVideo, 'A'},
          {Op::Run},
          {Op::Show, "", 'B'},
          {Op::Report, kVideo, 'A'},
          {Op::Run},
          {Op::Show, kVideo, 'C'},
          {Op::Settle, "", 'B', 'B'},
          {Op::Report, kVideo, '-'},
          {Op::Run},
          {Op::Report, kVideo, 'C'}},
         0},
        {"a show whose report never comes waits; the next report of its placement settles it",
         {{Op::Show, kVideo, 'A'}, {Op::Run}, {Op::Show, kVideo, 'B'}, {Op::Run}, {Op::Report, kVideo, 'A'}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardLedger ledger;
        std::uint64_t frame = 1;
        // The game has already run in frame 1 before the first show opens in it, as in real play
        // where a show is started from a running frame.
        ledger.GameRan(frame);
        // Settling by id needs the value that `Open` returned, so it is kept under the show's
        // letter.
        std::map<char, RewardLedger::ShowId> ids;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            // Steps are numbered from 1 in a failure message, so they can be counted off in the
            // table above.
            SCOPED_TRACE("step " + std::to_string(i + 1));
            switch (step.op) {
                case Op::Show:
                    // The show is stamped with the current frame, which a run step does not raise
                    // until later. That stamp is what keeps its own placement's reports away from
                    // it while it is on screen.
                    ids[step.show] = ledger.Open({TypeOf(step.show), {}}, frame, step.placement);
                    break;
                case Op::Run:
                    // The frame is raised before the call, so each run step stands for a later
                    // frame than any show opened so far.
                    ledger.GameRan(++frame);
                    break;
                case Op::Clear:
                    // The frame number stays as it is: a clear screen alone is enough to let the
                    // open shows be settled.
                    ledger.ScreenClear();
                    break;
                case Op::Report:
                    // Settling removes the show, so a repeated report must find the next one that
                    // may be settled, or give '-'.
                    EXPECT_EQ(ShowOf(ledger.SettleReportOf(step.placement)), step.show);
                    break;
                case Op::Settle:
                    // `at` throws if a case settles a show it never opened, so a mistake in the
                    // table cannot pass as an empty result.
                    EXPECT_EQ(ShowOf(ledger.Settle(ids.at(step.show))), step.expected);
                    break;
            }
        }
        EXPECT_EQ(ledger.openCount(), c.openAfter);
    }
}

TEST(RewardLedgerTest, AShowIsOnScreenUntilTheGameRunsInALaterFrame) {
    RewardLedger ledger;
    ledger.GameRan(7);
    ledger.Open({RewardedVideoType::ForCashMainMenu, {}}, 7, kVideo);  // shown late in frame 7
    // Running frame 7 again is not a later frame than the show's own, so the show still counts as
    // on screen.
    ledger.GameRan(7);
    EXPECT_FALSE(ledger.SettleReportOf(kVideo))
        << "frame 7's own ticks run before the advert covers the game";
    ledger.GameRan(5);
    EXPECT_FALSE(ledger.SettleReportOf(kVideo)) << "an older frame changes nothing";
    // Frame numbers may jump: 12 is later than 7, and the frames between need not be reported.
    ledger.GameRan(12);
    EXPECT_TRUE(ledger.SettleReportOf(kVideo));
}

}  // namespace
}  // namespace overmatch
