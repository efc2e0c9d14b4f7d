/*
 * Folds the step records of finished sessions into totals and renders them as text, JSON, SVG and
 * HTML. The constructor does all the counting: it sorts each played step into a tally for its
 * level or its map and size, and the const methods afterwards only read those tallies. The
 * sessions themselves are kept too, for the cash curves and the counts of violations, errors and
 * restarts. A tally is created only when a step is about to be added to it, so its `plays` is at
 * least 1 and the averages can divide by it unchecked.
 */
#include "autoplay/AutoplayReport.h"

#include "autoplay/SessionPlan.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace overmatch {
namespace {

// Makes text fit for element content and double-quoted attributes. One pass over the input means
// that the ampersands it writes are not escaped again: `a<b` becomes `a&lt;b`, not `a&amp;lt;b`.
// Bytes outside the four cases are copied as they are, so UTF-8 survives.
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

// The name doubles as the key under which the constructor gathers plays, so two steps share a
// tally exactly when their names match. The step must have `kind` and `level`, and `story` unless
// it is a survival run.
std::string LevelName(const nlohmann::json& step) {
    if (step["kind"] == "survival") return fmt::format("survival {}", step["level"].get<int>());
    return fmt::format("story {} level {}", step["story"].get<int>(), step["level"].get<int>());
}

// The chart's parts, each a panel of the SVG at `top`.
constexpr int kWidth = 960;
// Holds the tick labels, which end 4 units left of the axis.
constexpr int kLeft = 60;
constexpr int kPlot = kWidth - kLeft - 50;  // room on the right for the last slanted name
constexpr int kBarsHeight = 160;

// Also the distance from one panel to the next: 160 + 150 = 310, which puts the three bar panels
// at 40, 350 and 660.
constexpr int kPanel = kBarsHeight + 150;  // a panel with its title and its slanted names
// A shade per difficulty, from easy to impossible.
constexpr std::array kDifficultyColours{"#2a9d5c", "#3b7dd8", "#d4ac0d", "#c0392b"};

// A panel's title, its axes and its ticks of 0, 50 and 100 %.
void Axes(std::string& svg, int top, const std::string& title) {
    // The title stands above `top`, so the caller has to leave room there; Svg starts its first
    // panel at 40 for this.
    svg += fmt::format(R"svg(<text x="{}" y="{}" class="title">{}</text>)svg"
                       "\n",
                       kLeft, top - 8, Escape(title));
    svg += fmt::format(R"svg(<line x1="{0}" y1="{1}" x2="{0}" y2="{2}" class="axis"/>)svg"
                       "\n"
                       R"svg(<line x1="{0}" y1="{2}" x2="{3}" y2="{2}" class="axis"/>)svg"
                       "\n",
                       kLeft, top, top + kBarsHeight, kLeft + kPlot);
    for (int tick = 0; tick <= 100; tick += 50) {
        // SVG's y grows downwards, so a share is taken off the foot of the panel. With `top` 40
        // the foot is at 200, and the ticks 0, 50 and 100 land at 200, 120 and 40.
        const double y = top + kBarsHeight - kBarsHeight * tick / 100.0;
        svg += fmt::format(R"svg(<text x="{}" y="{:.1f}" class="tick" text-anchor="end">{} %</text>)svg"
                           "\n",
                           kLeft - 4, y + 4, tick);
    }
}

// The names along a panel's foot, slanted, each under the middle of its slot.
void Names(std::string& svg, int top, const std::vector<std::string>& names) {
    // Bars and DifficultyBars work out the same slot width for themselves; change all three
    // together or the names drift away from their bars. For 10 names a slot is 850 / 10 = 85
    // units, and the first name starts at 60 + 42.5 = 102.5.
    const double slot = names.empty() ? 0 : static_cast<double>(kPlot) / static_cast<double>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
        // The rotation is given the text's own start as its centre, so the name tilts in place.
        // Without a centre it would turn about the origin of the whole drawing.
        svg += fmt::format(
            R"svg(<text x="{:.1f}" y="{}" class="label" transform="rotate(60 {:.1f} {})">{}</text>)svg"
            "\n",
            x, top + kBarsHeight + 12, x, top + kBarsHeight + 12, Escape(names[i]));
    }
}

// Draws one bar per name. `rates` runs parallel to `names` and must be at least as long, with
// shares from 0 to 1.
void Bars(std::string& svg, int top, const std::string& title, const std::vector<std::string>& names,
          const std::vector<double>& rates) {
    Axes(svg, top, title);
    const double slot = names.empty() ? 0 : static_cast<double>(kPlot) / static_cast<double>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const double height = kBarsHeight * rates[i];
        // A bar takes the middle 70 % of its slot, with 15 % left free on either side. In a slot
        // of 100 units the bar starts 15 units in and is 70 wide.
        const double x = kLeft + slot * static_cast<double>(i) + slot * 0.15;
        // The bar hangs from its upper edge, hence the height taken off the foot. A rate of 0.25
        // gives 40 units and the `low` colour; exactly 0.5 already counts as `bar`.
        svg += fmt::format(
            R"svg(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" class="{}"><title>{}: {:.0f} %</title></rect>)svg"
            "\n",
            x, top + kBarsHeight - height, slot * 0.7, height, rates[i] < 0.5 ? "low" : "bar",
            Escape(names[i]), rates[i] * 100);
    }
    Names(svg, top, names);
}

}  // namespace

// Adds one step as one play, however many attempts it took. `won` must be there, which the
// constructor checks first; a figure the step lacks adds 0.
void AutoplayReport::Figures::Add(const nlohmann::json& step) {
    ++plays;
    attempts += step.value("attempts", 0);
    // A survival run is never won: only a death ends it; its figure is how long it lasted.
    if (step["won"].get<bool>()) ++wins;
    gameSeconds += step.value("gameSeconds", 0.0);
    health += step.value("health", 0);
    kills += step.value("kills", 0);
}

// Averages per play, so it needs `plays` above 0. The two win rates guard themselves against a
// zero divisor, but the divisions here do not.
nlohmann::json AutoplayReport::Figures::LevelJson() const {
    return {{"plays", plays},
            {"attempts", attempts},
            {"wins", wins},
            {"winRate", WinRate()},
            {"winRatePerAttempt", WinRatePerAttempt()},
            {"gameSeconds", gameSeconds / plays},
            {"healthLeft", health / plays}};
}

AutoplayReport::AutoplayReport(std::vector<SessionResult> sessions) : sessions_(std::move(sessions)) {
    // The maps lead from a name to a position in the vector, not to an element, because the
    // vectors move their elements as they grow. The positions hold only until the sort at the end,
    // after which the maps are no longer used.
    std::map<std::string, std::size_t> levelAt;
    std::map<std::string, std::size_t> matchAt;
    const auto tally = [](std::vector<Tally>& list, std::map<std::string, std::size_t>& at,
                          const std::string& name) -> Tally& {
        // emplace leaves an existing entry alone, and list.size() is read before the append, so a
        // new name gets the position its element is about to take. The first name gets 0, the
        // second 1, and a repeat of the first finds 0 again. The reference returned is good until
        // the next new name is added to the same list.
        auto [found, added] = at.emplace(name, list.size());
        if (added) {
            list.emplace_back();
            list.back().name = name;
        }
        return list[found->second];
    };
    for (const SessionResult& session : sessions_) {
        for (const nlohmann::json& step : session.steps) {
            // Steps without a result are not plays. They still appear in the cash series, which is
            // read from the sessions.
            if (!step.contains("won")) continue;
            const bool match = step["kind"] == "battle";
            Tally& t = match ? tally(matches_, matchAt,
                                     fmt::format("{} {}", step["map"].get<std::string>(),
                                                 step["matchSize"].get<std::string>()))
                             : tally(levels_, levelAt, LevelName(step));
            t.Add(step);
            if (match) continue;
            // Pairs compare by story first and then by level, so (1, 10) comes before (2, 1).
            // Sorting by name would put level 10 ahead of level 2. Survival levels use a story
            // number one past the last, which sends them to the end.
            t.place = step["kind"] == "survival"
                          ? std::pair{SessionPlan::kStories + 1, step["level"].get<int>()}
                          : std::pair{step["story"].get<int>(), step["level"].get<int>()};
            // The same step is counted a second time under its difficulty, so the totals and the
            // split each stand alone. A step without a difficulty is in the totals only.
            if (step.contains("difficulty")) t.byDifficulty[step["difficulty"].get<std::string>()].Add(step);
        }
    }
    // A session whose story stayed closed at a level played none after it, so the next session
    // met them later: the levels are listed in the order the game has them.
    std::stable_sort(levels_.begin(), levels_.end(),
                     [](const Tally& a, const Tally& b) { return a.place < b.place; });
}

std::string AutoplayReport::SummaryTable() const {
    int violations = 0;
    int restarts = 0;
    int errors = 0;
    for (const SessionResult& s : sessions_) {
        // The passed count below subtracts both sums, which relies on a session having a violation
        // or an error but not both. Of 10 sessions with 1 violation and 2 errors, 7 passed.
        violations += s.violation ? 1 : 0;
        errors += s.error ? 1 : 0;
        restarts += s.restarts;
    }
    std::string text =
        fmt::format("{} sessions: {} passed, {} violations, {} could not go on; {} restarts after kill -9\n",
                    sessions_.size(), static_cast<int>(sessions_.size()) - violations - errors, violations,
                    errors, restarts);
    text += LevelsTable();
    text += fmt::format("{:<24} {:>6} {:>9} {:>10} {:>12}\n", "map and size", "plays", "win rate", "game s",
                        "team kills");
    for (const Tally& t : matches_) {
        // Matches are rated per play, levels per attempt. The kills are an int and need the cast:
        // 7 kills in 2 plays should read 3.5, not 3.
        text +=
            fmt::format("{:<24} {:>6} {:>8.0f}% {:>10.1f} {:>12.1f}\n", t.name, t.plays, t.WinRate() * 100,
                        t.gameSeconds / t.plays, static_cast<double>(t.kills) / t.plays);
    }
    return text;
}

nlohmann::json AutoplayReport::ToJson() const {
    // Created as an array so that a report without levels gives [] and not null; the other lists
    // and the byDifficulty object are set up for the same reason.
    nlohmann::json levels = nlohmann::json::array();
    for (const Tally& t : levels_) {
        nlohmann::json level{{"level", t.name}};
        // Merges the figures into the object beside its name, so they sit on the same level as
        // `level` and not in a nested object.
        level.update(t.LevelJson());
        nlohmann::json byDifficulty = nlohmann::json::object();
        for (const auto& [difficulty, figures] : t.byDifficulty)
            byDifficulty[difficulty] = figures.LevelJson();
        level["byDifficulty"] = std::move(byDifficulty);
        levels.push_back(std::move(level));
    }
    nlohmann::json matches = nlohmann::json::array();
    for (const Tally& t : matches_) {
        matches.push_back({{"match", t.name},
                           {"plays", t.plays},
                           {"winRate", t.WinRate()},
                           {"gameSeconds", t.gameSeconds / t.plays},
                           {"teamKills", static_cast<double>(t.kills) / t.plays}});
    }
    nlohmann::json sessions = nlohmann::json::array();
    for (const SessionResult& s : sessions_) {
        nlohmann::json cash = nlohmann::json::array();
        // One entry for each step, played or not, so that positions match the steps. A step
        // without cash shows as 0.
        for (const nlohmann::json& step : s.steps) cash.push_back(step.value("cash", 0));
        nlohmann::json session{{"session", s.index},      {"seed", s.seed},
                               {"steps", s.steps.size()}, {"plannedSteps", s.plannedSteps},
                               {"restarts", s.restarts},  {"passed", s.passed()},
                               {"cash", std::move(cash)}};
        // The keys are left out when there is nothing to tell, so a reader tests for their
        // presence.
        if (s.violation) session["violation"] = *s.violation;
        if (s.error) session["error"] = *s.error;
        sessions.push_back(std::move(session));
    }
    return {
        {"levels", std::move(levels)}, {"matches", std::move(matches)}, {"sessions", std::move(sessions)}};
}

// Stacks three bar panels and the cash chart. The cash chart starts at 3 * 310 + 40 = 970, and the
// drawing is 970 + 220 + 50 = 1240 units high.
std::string AutoplayReport::Svg() const {
    const int cashTop = 3 * kPanel + 40;
    const int cashHeight = 220;
    const int height = cashTop + cashHeight + 50;
    // The style rules are part of the format string, so their braces are doubled; a single one
    // would be read as a placeholder.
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
        rates.push_back(t.WinRatePerAttempt());
    }
    Bars(svg, 40, "Win rate per attempt per level (survival runs end only in death)", names, rates);
    DifficultyBars(svg, 40 + kPanel);
    names.clear();
    rates.clear();
    for (const Tally& t : matches_) {
        names.push_back(t.name);
        rates.push_back(t.WinRate());
    }
    Bars(svg, 40 + 2 * kPanel, "Win rate per map and match size", names, rates);

    // Both start at 1 because they feed divisors: `most` stays above 0 when no cash was ever held,
    // and `longest - 1` cannot wrap round below zero.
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
        // Every session shares one scale, so a shorter one ends before the right edge. If the
        // longest has 11 steps, the fifth step of any session lies at 60 + 850 * 4 / 10 = 400.
        // Cash of 0 is on the axis and `most` is at the top.
        for (std::size_t i = 0; i < s.steps.size(); ++i) {
            const double x = kLeft + kPlot * static_cast<double>(i) /
                                         static_cast<double>(std::max<std::size_t>(1, longest - 1));
            const double y =
                cashTop + cashHeight - cashHeight * s.steps[i].value("cash", 0) / static_cast<double>(most);
            points += fmt::format("{:.1f},{:.1f} ", x, y);
        }
        // The colours repeat after eight sessions, so sessions 1 and 9 look alike; the tooltip
        // tells them apart.
        svg += fmt::format(
            R"svg(<polyline points="{}" class="cash" stroke="{}"><title>session {} (seed {})</title></polyline>)svg"
            "\n",
            points, colours[static_cast<std::size_t>(s.index) % colours.size()], s.index, s.seed);
    }
    svg += "</svg>\n";
    return svg;
}

void AutoplayReport::DifficultyBars(std::string& svg, int top) const {
    Axes(svg, top, "Win rate per attempt per level at each difficulty");
    std::vector<std::string> names;
    for (const Tally& t : levels_) names.push_back(t.name);
    Names(svg, top, names);
    const std::size_t shades = SessionPlan::kDifficulties.size();
    const double slot = names.empty() ? 0 : static_cast<double>(kPlot) / static_cast<double>(names.size());
    // The bars of one level share 80 % of its slot. With 10 levels and four shades a slot is 85
    // units and a bar 17, so the first level's bars start at 68.5, 85.5, 102.5 and 119.5.
    const double width = slot * 0.8 / static_cast<double>(shades);
    for (std::size_t d = 0; d < shades; ++d) {
        // The legend sits in the title's row, its squares at 550, 640, 730 and so on, with the
        // text 14 units to the right of each. `d` picks both the name and the colour, so
        // kDifficultyColours needs an entry for each of SessionPlan::kDifficulties, in the same
        // order.
        svg += fmt::format(
            R"svg(<rect x="{0}" y="{1}" width="10" height="10" fill="{2}"/><text x="{3}" y="{4}">{5}</text>)svg"
            "\n",
            kLeft + kPlot - 360 + 90 * static_cast<int>(d), top - 18, kDifficultyColours[d],
            kLeft + kPlot - 346 + 90 * static_cast<int>(d), top - 9, SessionPlan::kDifficulties[d]);
    }
    // Side by side in each level's slot, easy to impossible; a difficulty the level was not
    // played at leaves its place empty.
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        for (std::size_t d = 0; d < shades; ++d) {
            const auto found = levels_[i].byDifficulty.find(std::string(SessionPlan::kDifficulties[d]));
            if (found == levels_[i].byDifficulty.end()) continue;
            const Figures& f = found->second;
            // A level lost at every attempt keeps a sliver, so that it does not read as unplayed.
            const double height = std::max(2.0, kBarsHeight * f.WinRatePerAttempt());
            // The height may have been raised to the minimum, so the tooltip gives the real wins
            // and attempts.
            svg += fmt::format(
                R"svg(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"><title>{} at {}: {} of {} attempts won</title></rect>)svg"
                "\n",
                kLeft + slot * (static_cast<double>(i) + 0.1) + width * static_cast<double>(d),
                top + kBarsHeight - height, width, height, kDifficultyColours[d], Escape(levels_[i].name),
                SessionPlan::kDifficulties[d], f.wins, f.attempts);
        }
    }
}

std::string AutoplayReport::LevelsTable() const {
    std::string text = "levels: win rate is wins per attempt, in all and at each difficulty\n";
    text += fmt::format("{:<24} {:>6} {:>9} {:>5} {:>9}", "level", "plays", "attempts", "wins", "win rate");
    // A column is as wide as its heading but at least 4, the length of `100%`. The cells below
    // repeat this width, and the two must stay equal for the table to line up.
    for (const std::string_view difficulty : SessionPlan::kDifficulties)
        text += fmt::format(" {:>{}}", difficulty, std::max<std::size_t>(4, difficulty.size()));
    text += fmt::format(" {:>8} {:>12}\n", "game s", "health left");
    for (const Tally& t : levels_) {
        text += fmt::format("{:<24} {:>6} {:>9} {:>5} {:>8.0f}%", t.name, t.plays, t.attempts, t.wins,
                            t.WinRatePerAttempt() * 100);
        for (const std::string_view difficulty : SessionPlan::kDifficulties) {
            // The map is keyed by std::string with the default ordering, which takes no
            // string_view, hence the copy.
            const auto found = t.byDifficulty.find(std::string(difficulty));
            // A dash means not played at this difficulty, which 0% would hide.
            const std::string cell = found == t.byDifficulty.end()
                                         ? std::string("-")
                                         : fmt::format("{:.0f}%", found->second.WinRatePerAttempt() * 100);
            text += fmt::format(" {:>{}}", cell, std::max<std::size_t>(4, difficulty.size()));
        }
        text += fmt::format(" {:>8.1f} {:>12.0f}\n", t.gameSeconds / t.plays, t.health / t.plays);
    }
    return text;
}

// Has the columns of LevelsTable in the same order, but its difficulty cells also show the counts,
// such as `3 of 4 (75 %)`. Cells follow the headings by position only, so add or move both
// together.
std::string AutoplayReport::LevelsHtml() const {
    std::string html =
        "<h2>Levels</h2>\n<table>\n<tr><th>level</th><th>plays</th><th>attempts</th><th>wins</th>"
        "<th>win rate per attempt</th>";
    for (const std::string_view difficulty : SessionPlan::kDifficulties)
        html += fmt::format("<th>{}</th>", difficulty);
    html += "<th>game s</th><th>health left</th></tr>\n";
    for (const Tally& t : levels_) {
        html += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{:.0f} %</td>",
                            Escape(t.name), t.plays, t.attempts, t.wins, t.WinRatePerAttempt() * 100);
        for (const std::string_view difficulty : SessionPlan::kDifficulties) {
            const auto found = t.byDifficulty.find(std::string(difficulty));
            html += found == t.byDifficulty.end()
                        ? std::string("<td>-</td>")
                        : fmt::format("<td>{} of {} ({:.0f} %)</td>", found->second.wins,
                                      found->second.attempts, found->second.WinRatePerAttempt() * 100);
        }
        html +=
            fmt::format("<td>{:.1f}</td><td>{:.0f}</td></tr>\n", t.gameSeconds / t.plays, t.health / t.plays);
    }
    return html + "</table>\n";
}

// The page names its picture and its data by relative links, so it works only beside the files
// that Write puts in the same directory, under exactly those names.
std::string AutoplayReport::Html() const {
    const nlohmann::json all = ToJson();
    // The sessions are left out of the printed figures, as the page links to report.json for them.
    const nlohmann::json figures{{"levels", all["levels"]}, {"matches", all["matches"]}};
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>Autoplay "
           "report</title>\n"
           "<style>body{font-family:sans-serif;margin:2em} "
           "pre{background:#f4f4f4;padding:1em;overflow:auto} table{border-collapse:collapse} "
           "th,td{padding:2px 10px;text-align:right;white-space:nowrap} "
           "th:first-child,td:first-child{text-align:left}</style>\n"
           "</head>\n<body>\n<h1>Autoplay report</h1>\n<img src=\"report.svg\" alt=\"win rates and "
           "cash\">\n" +
           LevelsHtml() + "<h2>Figures</h2>\n<pre>" + Escape(figures.dump(1)) +
           "</pre>\n<p>Every session's cash: <a href=\"report.json\">report.json</a></p>\n"
           "</body>\n</html>\n";
}

bool AutoplayReport::Write(const std::filesystem::path& directory, std::string& problem) const {
    std::error_code ec;
    // A directory that is already there is no error, so a report can be written over an earlier
    // one.
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        problem = fmt::format("{} cannot be made: {}", directory.string(), ec.message());
        return false;
    }
    // The three texts are rendered before the first file is opened. The files are then written in
    // turn, the page last, and a failure leaves those before it in place.
    for (const auto& [name, text] : {std::pair{"report.json", ToJson().dump(1) + "\n"},
                                     std::pair{"report.svg", Svg()}, std::pair{"index.html", Html()}}) {
        std::ofstream file(directory / name, std::ios::binary | std::ios::trunc);
        file << text;
        // Closed before the check because buffered text may reach the disk only now. A file that
        // could not be opened fails the same check, since its stream stays in the failed state.
        file.close();
        if (!file) {
            problem = fmt::format("{} cannot be written", (directory / name).string());
            return false;
        }
    }
    return true;
}

}  // namespace overmatch
