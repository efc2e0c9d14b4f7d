#pragma once
// The balance report of autoplay sessions: per level (each story's and the survival levels) the
// win rate, game seconds and health left; per map and match size the win rate and both teams'
// kills, in all and per combatant (a team's kills over its size, so that sizes compare); the
// cash after each step of each session. As a summary table for the terminal, as JSON
// (report.json, and `--json`), as a chart (report.svg, hand-written SVG) and a page that shows
// both (index.html).

#include "autoplay/SessionResult.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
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
    struct Tally {
        std::string name{};
        int plays = 0;
        int wins = 0;
        double gameSeconds = 0;
        double health = 0;
        int kills = 0;
        int opposingKills = 0;
        // Each play's kills over its team's size, summed like the rest.
        double killsPerCombatant = 0;
        double opposingKillsPerCombatant = 0;
        double WinRate() const { return plays ? static_cast<double>(wins) / plays : 0; }
    };
    std::vector<SessionResult> sessions_;
    std::vector<Tally> levels_;
    std::vector<Tally> matches_;
};

}  // namespace overmatch
