#pragma once
// The balance report of autoplay sessions: per level (each story's and the survival levels) the
// plays, attempts, wins, win rate per play and per attempt, game seconds and health left, all
// of it also per difficulty; per map and match size the win rate and kills; the cash after each
// step of each session. As a summary table for the terminal, as JSON
// (report.json, and `--json`), as a chart (report.svg, hand-written SVG) and a page that shows
// both (index.html).

#include "autoplay/SessionResult.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace overmatch {

class AutoplayReport {
public:
    explicit AutoplayReport(std::vector<SessionResult> sessions);

    std::string SummaryTable() const;
    nlohmann::json ToJson() const;
    std::string Svg() const;
    std::string Html() const;
    // Writes the three files; false with the reason when one cannot be written.
    bool Write(const std::filesystem::path& directory, std::string& problem) const;

private:
    struct Figures {
        int plays = 0;
        int attempts = 0;  // a level's tries over its plays: a play may be lost and retried
        int wins = 0;
        double gameSeconds = 0;
        double health = 0;
        int kills = 0;
        // A play won on its third attempt counts as won here, and as one win in three attempts
        // per attempt.
        double WinRate() const { return plays ? static_cast<double>(wins) / plays : 0; }
        double WinRatePerAttempt() const { return attempts ? static_cast<double>(wins) / attempts : 0; }
        void Add(const nlohmann::json& step);
        nlohmann::json LevelJson() const;
    };
    struct Tally : Figures {
        std::string name{};
        std::pair<int, int> place{};  // a level's story (the survival levels after both) and number
        // A level's figures at each difficulty it was played at, by the difficulty's name.
        std::map<std::string, Figures> byDifficulty{};
    };
    std::string LevelsTable() const;
    void DifficultyBars(std::string& svg, int top) const;
    std::string LevelsHtml() const;

    std::vector<SessionResult> sessions_;
    std::vector<Tally> levels_;
    std::vector<Tally> matches_;
};

}  // namespace overmatch
