/*
 * Plays the plan drawn from the seed and holds each step between two snapshots of the profile:
 * `before`, read from the file, and `after`, filled in by the runner. The change between them is
 * checked against what the step's outcome allows, and the record goes out before the worker waits
 * for an answer. On `next` the game is closed and the file read again; that snapshot is compared
 * with `after` and then becomes the next step's `before`. Exit status 1 follows an error or a
 * violation, 0 a finished plan or a supervisor that does not go on.
 */
#include "autoplay/SessionWorker.h"

#include "autoplay/InvariantChecker.h"
#include "autoplay/SessionPlan.h"
#include "autoplay/StepRunner.h"
#include "platform/engine/content/ContentPack.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace overmatch {
namespace {

const char* KindName(SessionStep::Kind kind) {
    switch (kind) {
        case SessionStep::Kind::Name:
            return "name";
        case SessionStep::Kind::FreeCoins:
            return "freeCoins";
        case SessionStep::Kind::Level:
            return "level";
        case SessionStep::Kind::Survival:
            return "survival";
        case SessionStep::Kind::Shop:
            return "shop";
        case SessionStep::Kind::Battle:
            return "battle";
        case SessionStep::Kind::Difficulty:
            return "difficulty";
    }
    return "step";
}

// Only the fields that mean something for the step's kind are written, so a reader must expect the
// others to be missing.
nlohmann::json Record(int index, const SessionStep& step, const StepOutcome& outcome) {
    nlohmann::json record{{"step", index}, {"what", step.Describe()}, {"kind", KindName(step.kind)}};
    if (step.kind == SessionStep::Kind::Level) record["story"] = step.story;
    if (step.kind == SessionStep::Kind::Level || step.kind == SessionStep::Kind::Survival)
        record["level"] = step.level;
    if (step.kind == SessionStep::Kind::Battle) {
        record["map"] = step.map;
        record["matchSize"] = step.matchSize;
    }
    // This asks whether there was an outcome at all, not whether it was a win: a lost fight has
    // `won` set to false and still records its figures.
    if (outcome.won) {
        record["won"] = *outcome.won;
        record["gameSeconds"] = outcome.gameSeconds;
        record["health"] = outcome.health;
        record["maxHealth"] = outcome.maxHealth;
        record["kills"] = outcome.kills;
        record["attempts"] = outcome.attempts;
    }
    return record;
}

// The flush is needed because the worker next blocks on its input: a line left in the buffer would
// keep the supervisor waiting for it while the worker waits for the answer. dump() escapes line
// breaks within strings, so a message stays on one line.
void Say(std::ostream& out, const nlohmann::json& line) { out << line.dump() << '\n' << std::flush; }

}  // namespace

int RunSessionWorker(const WorkerOptions& options, std::istream& in, std::ostream& out) {
    std::vector<ContentError> errors;
    auto opened = ContentPack::Open(options.content, errors);
    if (!opened) {
        Say(out, {{"error", "the content pack cannot be opened"}});
        return 1;
    }
    const auto pack = std::make_shared<const ContentPack>(std::move(*opened));
    const std::filesystem::path profile = options.directory / "profile.db";
    // The same seed gives the same steps, so `from` means the same step after a restart.
    const std::vector<SessionStep> steps = SessionPlan::For(options.seed);

    auto before = ProfileSnapshot::Reopen(profile.string());
    if (!before) {
        Say(out, {{"error", "the profile cannot be read"}});
        return 1;
    }
    // The count is of the whole plan, not of the steps left from `from` on.
    Say(out, {{"reopened", before->ToJson()}, {"steps", steps.size()}});
    StepRunner runner(pack, profile);
    for (int index = options.from; index < static_cast<int>(steps.size()); ++index) {
        const SessionStep& step = steps[static_cast<std::size_t>(index)];
        ProfileSnapshot after;
        StepOutcome outcome;
        try {
            outcome = runner.Run(step, after);
        } catch (const std::exception& e) {
            // This line carries no profile values, unlike the record of a step that was played.
            Say(out, {{"step", index}, {"what", step.Describe()}, {"error", e.what()}});
            return 1;
        }
        nlohmann::json record = Record(index, step, outcome);
        // A level's difficulty is the profile's: no step but the player's choice changes it,
        // which the rules below hold it to.
        if (step.kind == SessionStep::Kind::Difficulty) {
            record["difficulty"] = SessionPlan::DifficultyName(step.difficulty);
        } else if (outcome.won && step.kind != SessionStep::Kind::Battle) {
            // Read from the profile after the step, by its stored number: 2 gives "hard", and a
            // missing key reads as 0, "easy".
            record["difficulty"] =
                SessionPlan::DifficultyName(after.Int(std::string(InvariantChecker::kDifficulty)));
        }
        // `before` holds a value here: the start returns without one, and so does a failed reopen
        // below.
        const auto violation = InvariantChecker::CheckStep(*before, after, outcome.expected);
        if (violation)
            record["violation"] = {{"invariant", violation->invariant}, {"message", violation->message}};
        record["cash"] = after.Int("Cash");
        record["profile"] = after.ToJson();
        Say(out, record);
        // Returns only after the record is out, so that the supervisor learns which rule was
        // broken.
        if (violation) return 1;

        std::string go;
        // The match is exact, so any other line ends the session with status 0 as the end of input
        // does.
        if (!std::getline(in, go) || go != "next") return 0;
        // Closing comes before the reading, so that the snapshot shows what the closed game left
        // in the file. This happens after the last step too, before the loop ends.
        runner.Close();
        before = ProfileSnapshot::Reopen(profile.string());
        // An unreadable file is made a violation of the same rule, which also keeps the empty
        // `before` from being dereferenced.
        const auto lost =
            before
                ? InvariantChecker::CheckReopened(after, *before, "profile-reopens")
                : std::optional<Violation>(Violation{"profile-reopens", "the profile cannot be read back"});
        if (lost) {
            // A second line for a step whose record already went out, with the same index.
            Say(out, {{"step", index},
                      {"what", step.Describe()},
                      {"violation", {{"invariant", lost->invariant}, {"message", lost->message}}}});
            return 1;
        }
    }
    return 0;
}

}  // namespace overmatch
