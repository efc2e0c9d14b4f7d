#include "autoplay/AutoplayReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace overmatch {
namespace {

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string LevelName(const nlohmann::json& step) {
    if (step["kind"] == "survival") return fmt::format("survival {}", step["level"].get<int>());
    return fmt::format("story {} level {}", step["story"].get<int>(), step["level"].get<int>());
}

// The chart's parts, each a panel of the SVG at `top`.
constexpr int kWidth = 960;
constexpr int kLeft = 60;
constexpr int kPlot = kWidth - kLeft - 20;
constexpr int kBarsHeight = 160;

void Bars(std::string& svg, int top, const std::string& title, const std::vector<std::string>& names,
          const std::vector<double>& rates) {
    svg += fmt::format(R"svg(<text x="{}" y="{}" class="title">{}</text>)svg"
                       "\n",
                       kLeft, top - 8, Escape(title));
    svg += fmt::format(R"svg(<line x1="{0}" y1="{1}" x2="{0}" y2="{2}" class="axis"/>)svg"
                       "\n"
                       R"svg(<line x1="{0}" y1="{2}" x2="{3}" y2="{2}" class="axis"/>)svg"
                       "\n",
                       kLeft, top, top + kBarsHeight, kLeft + kPlot);
    for (int tick = 0; tick <= 100; tick += 50) {
        const double y = top + kBarsHeight - kBarsHeight * tick / 100.0;
        svg += fmt::format(R"svg(<text x="{}" y="{:.1f}" class="tick" text-anchor="end">{} %</text>)svg"
                           "\n",
                           kLeft - 4, y + 4, tick);
    }
    const double slot = names.empty() ? 0 : static_cast<double>(kPlot) / static_cast<double>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const double height = kBarsHeight * rates[i];
        const double x = kLeft + slot * static_cast<double>(i) + slot * 0.15;
        svg += fmt::format(
            R"svg(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" class="{}"><title>{}: {:.0f} %</title></rect>)svg"
            "\n",
            x, top + kBarsHeight - height, slot * 0.7, height, rates[i] < 0.5 ? "low" : "bar",
            Escape(names[i]), rates[i] * 100);
        svg += fmt::format(
            R"svg(<text x="{:.1f}" y="{}" class="label" transform="rotate(60 {:.1f} {})">{}</text>)svg"
            "\n",
            x + slot * 0.35, top + kBarsHeight + 12, x + slot * 0.35, top + kBarsHeight + 12,
            Escape(names[i]));
    }
}

}  // namespace

AutoplayReport::AutoplayReport(std::vector<SessionResult> sessions) : sessions_(std::move(sessions)) {
    std::map<std::string, std::size_t> levelAt;
    std::map<std::string, std::size_t> matchAt;
    const auto tally = [](std::vector<Tally>& list, std::map<std::string, std::size_t>& at,
                          const std::string& name) -> Tally& {
        auto [found, added] = at.emplace(name, list.size());
        if (added) list.push_back(Tally{.name = name});
        return list[found->second];
    };
    for (const SessionResult& session : sessions_) {
        for (const nlohmann::json& step : session.steps) {
            if (!step.contains("won")) continue;
            const bool match = step["kind"] == "battle";
            Tally& t = match ? tally(matches_, matchAt,
                                     fmt::format("{} {}", step["map"].get<std::string>(),
                                                 step["matchSize"].get<std::string>()))
                             : tally(levels_, levelAt, LevelName(step));
            ++t.plays;
            // A survival run is never won: only a death ends it; its figure is how long it lasted.
            if (step["won"].get<bool>()) ++t.wins;
            t.gameSeconds += step.value("gameSeconds", 0.0);
            t.health += step.value("health", 0);
            t.kills += step.value("kills", 0);
            if (match) {
                const int size = std::max(1, step.value("teamSize", 1));
                t.opposingKills += step.value("opposingKills", 0);
                t.killsPerCombatant += step.value("kills", 0) / static_cast<double>(size);
                t.opposingKillsPerCombatant += step.value("opposingKills", 0) / static_cast<double>(size);
            }
        }
    }
}

std::string AutoplayReport::SummaryTable() const {
    int violations = 0;
    int restarts = 0;
    int errors = 0;
    for (const SessionResult& s : sessions_) {
        violations += s.violation ? 1 : 0;
        errors += s.error ? 1 : 0;
        restarts += s.restarts;
    }
    std::string text =
        fmt::format("{} sessions: {} passed, {} violations, {} could not go on; {} restarts after kill -9\n",
                    sessions_.size(), static_cast<int>(sessions_.size()) - violations - errors, violations,
                    errors, restarts);
    text += fmt::format("{:<24} {:>6} {:>9} {:>10} {:>12}\n", "level", "plays", "win rate", "game s",
                        "health left");
    for (const Tally& t : levels_) {
        text += fmt::format("{:<24} {:>6} {:>8.0f}% {:>10.1f} {:>12.0f}\n", t.name, t.plays,
                            t.WinRate() * 100, t.gameSeconds / t.plays, t.health / t.plays);
    }
    text +=
        fmt::format("{:<24} {:>6} {:>9} {:>10} {:>12} {:>14} {:>12} {:>14}\n", "map and size", "plays",
                    "win rate", "game s", "team kills", "opposing kills", "each of team", "each opposing");
    for (const Tally& t : matches_) {
        text += fmt::format("{:<24} {:>6} {:>8.0f}% {:>10.1f} {:>12.1f} {:>14.1f} {:>12.2f} {:>14.2f}\n",
                            t.name, t.plays, t.WinRate() * 100, t.gameSeconds / t.plays,
                            static_cast<double>(t.kills) / t.plays,
                            static_cast<double>(t.opposingKills) / t.plays, t.killsPerCombatant / t.plays,
                            t.opposingKillsPerCombatant / t.plays);
    }
    return text;
}

nlohmann::json AutoplayReport::ToJson() const {
    nlohmann::json levels = nlohmann::json::array();
    for (const Tally& t : levels_) {
        levels.push_back({{"level", t.name},
                          {"plays", t.plays},
                          {"winRate", t.WinRate()},
                          {"gameSeconds", t.gameSeconds / t.plays},
                          {"healthLeft", t.health / t.plays}});
    }
    nlohmann::json matches = nlohmann::json::array();
    for (const Tally& t : matches_) {
        matches.push_back({{"match", t.name},
                           {"plays", t.plays},
                           {"winRate", t.WinRate()},
                           {"gameSeconds", t.gameSeconds / t.plays},
                           {"teamKills", static_cast<double>(t.kills) / t.plays},
                           {"opposingKills", static_cast<double>(t.opposingKills) / t.plays},
                           {"killsPerCombatant", t.killsPerCombatant / t.plays},
                           {"opposingKillsPerCombatant", t.opposingKillsPerCombatant / t.plays}});
    }
    nlohmann::json sessions = nlohmann::json::array();
    for (const SessionResult& s : sessions_) {
        nlohmann::json cash = nlohmann::json::array();
        for (const nlohmann::json& step : s.steps) cash.push_back(step.value("cash", 0));
        nlohmann::json session{{"session", s.index},      {"seed", s.seed},
                               {"steps", s.steps.size()}, {"plannedSteps", s.plannedSteps},
                               {"restarts", s.restarts},  {"passed", s.passed()},
                               {"cash", std::move(cash)}};
        if (s.violation) session["violation"] = *s.violation;
        if (s.error) session["error"] = *s.error;
        sessions.push_back(std::move(session));
    }
    return {
        {"levels", std::move(levels)}, {"matches", std::move(matches)}, {"sessions", std::move(sessions)}};
}

std::string AutoplayReport::Svg() const {
    const int cashTop = 2 * (kBarsHeight + 150) + 40;
    const int cashHeight = 220;
    const int height = cashTop + cashHeight + 50;
    std::string svg = fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)svg"
        "\n"
        "<style>text{{font-family:sans-serif;font-size:11px;fill:#333}} "
        ".title{{font-size:15px;font-weight:bold}} "
        ".axis{{stroke:#888}} .bar{{fill:#3b7dd8}} .low{{fill:#d8643b}} "
        ".cash{{fill:none;stroke-width:1.5;opacity:0.7}}"
        "</style>\n"
        R"svg(<rect width="100%" height="100%" fill="white"/>)svg"
        "\n",
        kWidth, height);
    std::vector<std::string> names;
    std::vector<double> rates;
    for (const Tally& t : levels_) {
        names.push_back(t.name);
        rates.push_back(t.WinRate());
    }
    Bars(svg, 40, "Win rate per level (survival runs end only in death)", names, rates);
    names.clear();
    rates.clear();
    for (const Tally& t : matches_) {
        names.push_back(t.name);
        rates.push_back(t.WinRate());
    }
    Bars(svg, kBarsHeight + 190, "Win rate per map and match size", names, rates);

    std::size_t longest = 1;
    int most = 1;
    for (const SessionResult& s : sessions_) {
        longest = std::max(longest, s.steps.size());
        for (const auto& step : s.steps) most = std::max(most, step.value("cash", 0));
    }
    svg += fmt::format(
        R"svg(<text x="{}" y="{}" class="title">Cash over each session (steps along, up to {})</text>)svg"
        "\n",
        kLeft, cashTop - 8, most);
    svg += fmt::format(R"svg(<line x1="{0}" y1="{1}" x2="{0}" y2="{2}" class="axis"/>)svg"
                       "\n"
                       R"svg(<line x1="{0}" y1="{2}" x2="{3}" y2="{2}" class="axis"/>)svg"
                       "\n",
                       kLeft, cashTop, cashTop + cashHeight, kLeft + kPlot);
    const std::array colours{"#3b7dd8", "#d8643b", "#2a9d5c", "#8e44ad",
                             "#c0392b", "#16a085", "#7f8c8d", "#d4ac0d"};
    for (const SessionResult& s : sessions_) {
        std::string points;
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const double x = kLeft + kPlot * static_cast<double>(i) /
                                         static_cast<double>(std::max<std::size_t>(1, longest - 1));
            const double y =
                cashTop + cashHeight - cashHeight * s.steps[i].value("cash", 0) / static_cast<double>(most);
            points += fmt::format("{:.1f},{:.1f} ", x, y);
        }
        svg += fmt::format(
            R"svg(<polyline points="{}" class="cash" stroke="{}"><title>session {} (seed {})</title></polyline>)svg"
            "\n",
            points, colours[static_cast<std::size_t>(s.index) % colours.size()], s.index, s.seed);
    }
    svg += "</svg>\n";
    return svg;
}

std::string AutoplayReport::Html() const {
    const nlohmann::json all = ToJson();
    const nlohmann::json figures{{"levels", all["levels"]}, {"matches", all["matches"]}};
    // Kills per combatant are what a designer compares across match sizes: a table, not JSON.
    std::string matches =
        "<table>\n<tr><th>map and size</th><th>plays</th><th>win rate</th><th>team kills</th>"
        "<th>opposing kills</th><th>kills per combatant</th><th>opposing kills per combatant</th></tr>\n";
    for (const Tally& t : matches_) {
        matches += fmt::format(
            "<tr><td>{}</td><td>{}</td><td>{:.0f} %</td><td>{:.1f}</td><td>{:.1f}</td><td>{:.2f}</td>"
            "<td>{:.2f}</td></tr>\n",
            Escape(t.name), t.plays, t.WinRate() * 100, static_cast<double>(t.kills) / t.plays,
            static_cast<double>(t.opposingKills) / t.plays, t.killsPerCombatant / t.plays,
            t.opposingKillsPerCombatant / t.plays);
    }
    matches += "</table>\n";
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>Autoplay "
           "report</title>\n"
           "<style>body{font-family:sans-serif;margin:2em} "
           "pre{background:#f4f4f4;padding:1em;overflow:auto} "
           "table{border-collapse:collapse} td,th{border:1px solid #ccc;padding:0.2em "
           "0.6em;text-align:right} "
           "td:first-child,th:first-child{text-align:left}</style>\n"
           "</head>\n<body>\n<h1>Autoplay report</h1>\n<img src=\"report.svg\" alt=\"win rates and cash\">\n"
           "<h2>Team battles</h2>\n" +
           matches + "<h2>Figures</h2>\n<pre>" + Escape(figures.dump(1)) +
           "</pre>\n<p>Every session's cash: <a href=\"report.json\">report.json</a></p>\n"
           "</body>\n</html>\n";
}

bool AutoplayReport::Write(const std::filesystem::path& directory, std::string& problem) const {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        problem = fmt::format("{} cannot be made: {}", directory.string(), ec.message());
        return false;
    }
    for (const auto& [name, text] : {std::pair{"report.json", ToJson().dump(1) + "\n"},
                                     std::pair{"report.svg", Svg()}, std::pair{"index.html", Html()}}) {
        std::ofstream file(directory / name, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) {
            problem = fmt::format("{} cannot be written", (directory / name).string());
            return false;
        }
    }
    return true;
}

}  // namespace overmatch
