// A session whose process cannot be started is a session that could not go on: the run says
// why for each, goes on with the others and fails, instead of ending the whole program.

#include "autoplay/AutoplayRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace overmatch {
namespace {

using ::testing::HasSubstr;

TEST(AutoplayRunnerTest, ASessionWhoseProcessCannotStartFailsTheRunWithItsReason) {
    AutoplayRunOptions options;
    options.sessions = 3;
    options.jobs = 2;
    options.seed = 5;
    options.steps = 1;
    options.program = "/nonexistent/overmatch";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunAutoplaySessions(options, out, err), 1);
    EXPECT_THAT(out.str(), HasSubstr("3 sessions: 0 passed, 0 violations, 3 could not go on"));
    EXPECT_THAT(out.str(), HasSubstr("cannot be started at step 0"));
}

}  // namespace
}  // namespace overmatch
