#pragma once
// The child process of one autoplay session: it plays the session's steps from `from` on, on the
// profile in `directory`, and talks with its supervisor (AutoplayRunner) in JSON lines.
//
// First it says what profile this start found ({"reopened": VALUES}), so that the supervisor,
// after a kill -9, can tell whether the restart lost anything it acknowledged. Then, for each
// step, it plays it, checks the invariants and prints the step's record with the profile's
// values ({"step": K, ...}) once they are on disk: that line is the acknowledgement. It then
// waits, with the game still running, for a line on standard input: `next` goes on (after the
// game is closed and the profile read back from its file); the end of input ends the session.
// The supervisor may kill it instead, at that point. A violation or a step that cannot go on
// ends it with exit status 1 after its record.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>

namespace overmatch {

struct WorkerOptions {
    std::filesystem::path content{};
    std::filesystem::path directory{};
    std::uint64_t seed = 0;
    int from = 0;
};

int RunSessionWorker(const WorkerOptions& options, std::istream& in, std::ostream& out);

}  // namespace overmatch
