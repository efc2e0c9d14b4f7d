/*
 * Plays campaign levels with bots and reports them level by level or as a table. The options are
 * first spread out into a flat list of setups, PlayAll fills a list of results with the same
 * indexes, and the printing starts only when every play is done. That is why the threads can
 * finish in any order without changing the output. The table also depends on the order in which
 * its setups were pushed, since it finds each cell by arithmetic on the index.
 */
#include "cli/CampaignAutoplay.h"

#include "cli/CampaignLevelPlay.h"
#include "cli/HostPaths.h"
#include "cli/StartupReport.h"
#include "platform/engine/content/ContentPack.h"
#include "profile/GameData.h"
#include "terminal/PrintAnswer.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace overmatch {
namespace {

// A name's position is the difficulty value stored in the profile, and the table's columns follow
// the same order, so reordering these changes what the bots play.
constexpr std::array<std::string_view, 4> kDifficultyNames{"easy", "medium", "hard", "impossible"};

// The guns of the table, by the gun shop's index, from the starting pistol to the dearest.
constexpr std::array<int, 4> kTableGuns{0, 3, 6, 11};

// Threads the levels play on; each level is a world of its own, so they share nothing but the
// content pack, which is only read.
unsigned Workers(std::size_t plays) {
    // hardware_concurrency may return 0 when the number is not known, which counts as one core.
    // With 36 plays, 8 cores give 4 workers; with 2 plays they give 2.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({plays, std::min(cores, 4u)}));
}

std::vector<LevelResult> PlayAll(const std::shared_ptr<const ContentPack>& pack,
                                 const std::vector<CampaignLevelSetup>& setups) {
    // Sized in full before a thread starts, so the vector never moves while threads write to it,
    // and each play writes to a slot of its own.
    std::vector<LevelResult> results(setups.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one worker only. A worker that finishes a short
        // level takes the next one at once, so long levels do not hold up the rest.
        for (std::size_t i = next++; i < setups.size(); i = next++)
            results[i] = CampaignLevelPlay(pack, setups[i]).Play();
    };
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread works too: 4 workers means 3 new threads.
    for (unsigned t = 1; t < Workers(setups.size()); ++t) threads.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so all of them must end before it
    // returns; joining also makes their results visible here.
    for (std::thread& t : threads) t.join();
    return results;
}

std::vector<int> Stories(const CampaignAutoplayOptions& options) {
    return options.story ? std::vector<int>{*options.story} : std::vector<int>{1, 2};
}

std::vector<int> Levels(const CampaignAutoplayOptions& options) {
    if (options.level) return {*options.level};
    std::vector<int> all;
    for (int level = 1; level <= kLevelsPerStory; ++level) all.push_back(level);
    return all;
}

int PrintLevels(const HostOptions& host, const CampaignAutoplayOptions& options,
                const std::shared_ptr<const ContentPack>& pack, std::ostream& out) {
    std::vector<CampaignLevelSetup> setups;
    for (int story : Stories(options)) {
        // The last value is the gun, the starting pistol. All levels get the same seed, and
        // CampaignLevelPlay mixes the story and level into it, so their random streams still
        // differ.
        for (int level : Levels(options)) setups.push_back({story, level, host.seed, options.difficulty, 0});
    }
    const std::vector<LevelResult> results = PlayAll(pack, setups);
    int won = 0;
    for (std::size_t i = 0; i < setups.size(); ++i) {
        const CampaignLevelSetup& s = setups[i];
        const LevelResult& r = results[i];
        won += r.won() ? 1 : 0;
        std::string text = fmt::format("story {} level {}: {}", s.story, s.level, r.won() ? "won" : "lost");
        // A problem comes before the other reasons, because such a level has no real outcome to
        // explain. A loss with health left is put down to the clock.
        const std::string why = !r.problem.empty()  ? r.problem
                                : r.won()           ? ""
                                : r.healthLeft == 0 ? "the player fell"
                                                    : "the time ran out";
        if (!why.empty()) text += fmt::format(" ({})", EscapeForTerminal(why));
        text +=
            fmt::format(", {:.1f} game seconds, cash {}, health {}\n", r.gameSeconds, r.cash, r.healthLeft);
        nlohmann::json json{{"story", s.story}, {"level", s.level},
                            {"won", r.won()},   {"gameSeconds", r.gameSeconds},
                            {"cash", r.cash},   {"healthLeft", r.healthLeft}};
        // A JSON line has "problem" when the level could not be played, "lost" when it was played
        // and lost, and neither when it was won.
        if (!r.problem.empty()) {
            json["problem"] = r.problem;
        } else if (!why.empty()) {
            json["lost"] = why;
        }
        PrintAnswer(out, host.json, Answer{"autoplay", text, std::move(json)});
    }
    const int played = static_cast<int>(setups.size());
    PrintAnswer(out, host.json,
                Answer{"autoplay",
                       fmt::format("{} of {} levels won on {}\n", won, played,
                                   kDifficultyNames[static_cast<std::size_t>(options.difficulty)]),
                       nlohmann::json{{"won", won}, {"levels", played}}});
    return won == played ? kExitOk : kExitFailure;
}

// The results of one gun on one difficulty over all seeds. The seconds and health are means, built
// up by adding each play's share.
struct Cell {
    int won = 0;
    double seconds = 0;
    double health = 0;
    std::string gunName;
};

// Losses are data here, so the exit status is 0 however many levels were lost.
int PrintTable(const HostOptions& host, const CampaignAutoplayOptions& options,
               const std::shared_ptr<const ContentPack>& pack, std::ostream& out) {
    std::vector<CampaignLevelSetup> setups;
    for (int story : Stories(options)) {
        for (int level : Levels(options)) {
            // The nesting is the table's layout: seeds change fastest, then difficulties, so the
            // plays of one printed row lie side by side. The sums below break if these loops are
            // reordered.
            for (int gun : kTableGuns) {
                for (int difficulty = 0; difficulty < static_cast<int>(kDifficultyNames.size());
                     ++difficulty) {
                    // With --seed 10 and 3 seeds, each cell plays seeds 10, 11 and 12, and all
                    // guns and difficulties meet the same ones.
                    for (int seed = 0; seed < options.seeds; ++seed)
                        setups.push_back(
                            {story, level, host.seed + static_cast<std::uint64_t>(seed), difficulty, gun});
                }
            }
        }
    }
    const std::vector<LevelResult> results = PlayAll(pack, setups);
    std::string text = fmt::format(
        "Won of {} seeds (from {}), mean game seconds, mean health left:\n\n"
        "| story | level | gun | easy | medium | hard | impossible |\n|---|---|---|---|---|---|---|\n",
        options.seeds, host.seed);
    nlohmann::json cells = nlohmann::json::array();
    const std::size_t perCell = static_cast<std::size_t>(options.seeds);
    // With 3 seeds a row takes 3 * 4 = 12 plays, so rows start at 0, 12, 24 and so on. In the
    // first row, d = 2 and k = 1 give play 2 * 3 + 1 = 7, the second seed on hard.
    for (std::size_t row = 0; row < setups.size(); row += perCell * kDifficultyNames.size()) {
        const CampaignLevelSetup& first = setups[row];
        std::string line;
        std::string gunName;
        for (std::size_t d = 0; d < kDifficultyNames.size(); ++d) {
            Cell cell;
            for (std::size_t k = 0; k < perCell; ++k) {
                const LevelResult& r = results[row + d * perCell + k];
                cell.won += r.won() ? 1 : 0;
                // Adding a share per play gives the mean without a second pass: 60, 90 and 120
                // seconds add 20, 30 and 40, which makes 90.
                cell.seconds += r.gameSeconds / static_cast<double>(perCell);
                cell.health += r.healthLeft / static_cast<double>(perCell);
                // Every play of a row carries the same gun, so the first result that has its name
                // will do for the row.
                if (gunName.empty()) gunName = r.gunName;
            }
            line += fmt::format(" {}/{}, {:.0f} s, {:.0f} |", cell.won, perCell, cell.seconds, cell.health);
            cells.push_back({{"story", first.story},
                             {"level", first.level},
                             {"gun", first.gun},
                             {"gunName", gunName},
                             {"difficulty", kDifficultyNames[d]},
                             {"won", cell.won},
                             {"plays", perCell},
                             {"meanGameSeconds", cell.seconds},
                             {"meanHealthLeft", cell.health}});
        }
        text +=
            fmt::format("| {} | {} | {} |{}\n", first.story, first.level, EscapeForTerminal(gunName), line);
    }
    PrintAnswer(out, host.json,
                Answer{"autoplay", text, nlohmann::json{{"seeds", options.seeds}, {"cells", cells}}});
    return kExitOk;
}

}  // namespace

// The match is exact, capitals included: "hard" gives 2 and "Hard" gives nothing.
std::optional<int> ParseDifficulty(std::string_view name) {
    const auto* found = std::find(kDifficultyNames.begin(), kDifficultyNames.end(), name);
    if (found == kDifficultyNames.end()) return std::nullopt;
    return static_cast<int>(found - kDifficultyNames.begin());
}

int RunCampaignAutoplay(const HostOptions& host, const CampaignAutoplayOptions& options, std::ostream& out,
                        std::ostream& err) {
    std::string error;
    const auto content = ContentPath(host.content, error);
    if (!content) {
        err << "overmatch: " << error << '\n';
        return kExitUsage;
    }
    std::vector<ContentError> errors;
    std::optional<ContentPack> opened = ContentPack::Open(*content, errors);
    if (!opened) {
        ReportUnplayableContent(errors, *content, err);
        return kExitFailure;
    }
    // One pack is shared by all plays and is const, so the threads can read it without a lock.
    const auto pack = std::make_shared<const ContentPack>(std::move(*opened));
    return options.table ? PrintTable(host, options, pack, out) : PrintLevels(host, options, pack, out);
}

}  // namespace overmatch
