#include "terminal/ScreenView.h"

#include "terminal/Screen.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace overmatch {
namespace {

constexpr int kBarCells = 10;
constexpr std::size_t kShortestFold = 3;

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Controls that cannot be used for one reason, one after another: the locked levels of a list.
bool Alike(const ScreenItem& a, const ScreenItem& b) {
    return a.kind == ScreenItemKind::Button && b.kind == a.kind && !a.number && !b.number &&
           a.coveredBy == b.coveredBy;
}

std::string Label(const ScreenItem& item) {
    if (!item.texts.empty()) return QuoteForTerminal(item.texts.front());
    const auto slash = item.path.rfind('/');
    return EscapeForTerminal(slash == std::string::npos ? item.path : item.path.substr(slash + 1));
}

StyledText FoldedLine(const std::vector<ScreenItem>& items, std::size_t first, std::size_t last,
                      const std::string& panel) {
    const ScreenItem& item = items[first];
    std::string text = fmt::format("  [-] {} {} … {} not usable", ScreenItemKindWord(item.kind), Label(item),
                                   Label(items[last]));
    if (!item.coveredBy.empty()) text += ": covered by " + EscapeForTerminal(item.coveredBy);
    text += fmt::format(" ({} of them in {})", last - first + 1, EscapeForTerminal(panel));
    StyledText line;
    line.Add(text, TextLook::Blocked);
    return line;
}

StyledText ItemLine(const ScreenItem& item) {
    StyledText line;
    const std::string text = Screen::ItemText(item);
    if (item.kind == ScreenItemKind::Text) {
        line.Add("  " + text);
    } else if (!item.number) {
        line.Add("  " + text, TextLook::Blocked);
    } else {
        const std::size_t mark = text.find(']') + 1;
        line.Add("  ");
        line.Add(text.substr(0, mark), TextLook::Usable);
        line.Add(text.substr(mark));
    }
    return line;
}

TextLook HealthLook(double share) {
    return share > 0.5 ? TextLook::Good : share > 0.25 ? TextLook::Warning : TextLook::Bad;
}

// Reads `word` at `at` and moves past it.
bool Take(std::string_view text, std::size_t& at, std::string_view word) {
    if (text.substr(at).starts_with(word)) {
        at += word.size();
        return true;
    }
    return false;
}

// Skips at least one digit.
bool TakeDigits(std::string_view text, std::size_t& at) {
    const std::size_t end = std::min(text.find_first_not_of("0123456789", at), text.size());
    if (end == at) return false;
    at = end;
    return true;
}

// Reads whole digits at `at` and moves past them; a figure too large for an int is no figure.
std::optional<int> TakeNumber(std::string_view text, std::size_t& at) {
    int value = 0;
    const char* first = text.data() + at;
    const auto [ptr, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || ptr == first || *first == '-') return std::nullopt;
    at += static_cast<std::size_t>(ptr - first);
    return value;
}

struct HealthFigures {
    std::size_t barAt;     // where the drawn bar goes
    std::size_t pointsAt;  // where "N of M" starts
    int points;
    int most;
};

// "N of M" at `at`, moving past it.
std::optional<HealthFigures> TakePoints(std::string_view text, std::size_t& at, std::size_t barAt) {
    const std::size_t pointsAt = at;
    const auto points = TakeNumber(text, at);
    if (!points || !Take(text, at, " of ")) return std::nullopt;
    const auto most = TakeNumber(text, at);
    if (!most) return std::nullopt;
    return HealthFigures{barAt, pointsAt, *points, *most};
}

// The player's health line, whole: "  player health N of M".
std::optional<HealthFigures> PlayerHealth(std::string_view text) {
    std::size_t at = 0;
    if (!Take(text, at, "  player health ")) return std::nullopt;
    auto figures = TakePoints(text, at, at);
    return figures && at == text.size() ? figures : std::nullopt;
}

// An enemy's line, whole: "    NAME [##--] N of M, D.D m, sees the player (PATH)". The name
// and the path are content, so the bar is the first place after the indent where the rest of
// the line has that shape; what a name holds cannot make a line of another kind look like one.
std::optional<HealthFigures> EnemyHealth(std::string_view text) {
    if (!text.starts_with("    ") || !text.ends_with(")")) return std::nullopt;
    constexpr std::size_t kCells = kBarCells;
    for (std::size_t bar = text.find(" [", 4); bar != std::string_view::npos;
         bar = text.find(" [", bar + 1)) {
        std::size_t at = bar + 2;
        const std::string_view cells = text.substr(at, kCells);
        if (cells.size() != kCells || cells.find_first_not_of("#-") != std::string_view::npos) continue;
        at += kCells;
        if (!Take(text, at, "] ")) continue;
        const auto figures = TakePoints(text, at, bar + 1);
        if (!figures || !Take(text, at, ", ") || !TakeDigits(text, at) || !Take(text, at, ".") ||
            !TakeDigits(text, at) || !Take(text, at, " m, "))
            continue;
        if (Take(text, at, "sees the player (") || Take(text, at, "does not see the player ("))
            return figures;
    }
    return std::nullopt;
}

// A level actor's line, whole: "  KIND NAME [##--] N of M (PATH)", KIND a drone, a vehicle or an
// explosive; read as an enemy's line is, the bar the first place with the rest in that shape.
std::optional<HealthFigures> ActorHealth(std::string_view text) {
    if (!text.ends_with(")")) return std::nullopt;
    std::size_t start = 0;
    if (!Take(text, start, "  drone ") && !Take(text, start, "  vehicle ") &&
        !Take(text, start, "  explosive "))
        return std::nullopt;
    for (std::size_t bar = text.find(" [", start - 1); bar != std::string_view::npos;
         bar = text.find(" [", bar + 1)) {
        std::size_t at = bar + 2;
        const std::string_view cells = text.substr(at, kBarCells);
        if (cells.size() != kBarCells || cells.find_first_not_of("#-") != std::string_view::npos) continue;
        at += kBarCells;
        if (!Take(text, at, "] ")) continue;
        const auto figures = TakePoints(text, at, bar + 1);
        if (figures && Take(text, at, " (")) return figures;
    }
    return std::nullopt;
}

// A line of what `show` prints after the panels, in its look; health in points gains its bar.
StyledText RestLine(const std::string& text) {
    StyledText line;
    if (text.starts_with("level:")) {
        line.Add(text, TextLook::Title);
    } else if (text.find("  result completed") == 0) {
        line.Add(text, TextLook::Good);
    } else if (text.find("  result failed") == 0 || text == "  player dead") {
        line.Add(text, TextLook::Bad);
    } else if (text.starts_with("advert on screen")) {
        line.Add(text, TextLook::Warning);
    } else if (auto health = PlayerHealth(text);
               health || (health = EnemyHealth(text)) || (health = ActorHealth(text))) {
        const double share =
            health->most > 0 ? std::clamp(static_cast<double>(health->points) / health->most, 0.0, 1.0) : 0.0;
        const int filled = static_cast<int>(std::lround(share * kBarCells));
        std::string bar;
        for (int i = 0; i < kBarCells; ++i) bar += i < filled ? "█" : "░";
        line.Add(text.substr(0, health->barAt));
        line.Add(bar, HealthLook(share));
        line.Add(" " + text.substr(health->pointsAt));
    } else {
        line.Add(text);
    }
    return line;
}

}  // namespace

StyledText ScreenView::Render(const Screen& screen, std::string_view rest,
                              const std::vector<std::string>& pending) const {
    StyledText out;
    StyledText title;
    title.Add(
        fmt::format("== {} ==", screen.scene().empty() ? "no scene" : EscapeForTerminal(screen.scene())),
        TextLook::Title);
    AddLine(out, title);
    if (screen.panels().empty()) out.Add("(nothing on screen)\n");
    for (const ScreenPanel& panel : screen.panels()) {
        StyledText heading;
        heading.Add(EscapeForTerminal(panel.path), TextLook::Title);
        AddLine(out, heading);
        const auto& items = panel.items;
        for (std::size_t i = 0; i < items.size();) {
            std::size_t last = i;
            while (last + 1 < items.size() && Alike(items[i], items[last + 1])) ++last;
            if (last - i + 1 >= kShortestFold) {
                AddLine(out, FoldedLine(items, i, last, panel.path));
                i = last + 1;
            } else {
                AddLine(out, ItemLine(items[i]));
                ++i;
            }
        }
    }
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('\n', start);
        if (end == std::string_view::npos) end = rest.size();
        AddLine(out, RestLine(std::string(rest.substr(start, end - start))));
        start = end + 1;
    }
    for (const std::string& hint : pending) {
        StyledText line;
        line.Add("  " + EscapeForTerminal(hint), TextLook::Hint);
        AddLine(out, line);
    }
    return out;
}

// Breaks at the last blank that fits, else within the word; a line's continuations are
// indented under its text.
void ScreenView::AddLine(StyledText& out, const StyledText& line) const {
    const std::string plain = line.Plain();
    const std::size_t indent = std::min(plain.find_first_not_of(' '), plain.size()) + 4;
    std::vector<std::size_t> breaks;  // positions where a new line starts; a blank there is dropped
    if (width_ > static_cast<int>(indent) + 8) {
        std::size_t lineStart = 0, columns = 0, lastBlank = std::string::npos;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (!StartsCharacter(plain[i])) continue;
            if (plain[i] == ' ' && i > lineStart) lastBlank = i;
            if (columns == static_cast<std::size_t>(width_)) {
                const std::size_t at = lastBlank != std::string::npos ? lastBlank : i;
                breaks.push_back(at);
                lineStart = at;
                lastBlank = std::string::npos;
                columns = indent;
                for (std::size_t j = at + 1; j < i; ++j) columns += StartsCharacter(plain[j]);
                if (at == i && plain[i] == ' ') continue;
                if (at != i) columns += StartsCharacter(plain[at]) && plain[at] != ' ';
            }
            ++columns;
        }
    }
    std::size_t offset = 0;
    auto next = breaks.begin();
    const std::string continuation = "\n" + std::string(indent, ' ');
    for (const StyledText::Run& run : line.runs()) {
        std::size_t from = 0;
        while (next != breaks.end() && *next < offset + run.text.size()) {
            const std::size_t at = *next - offset;
            out.Add(std::string_view(run.text).substr(from, at - from), run.look);
            out.Add(continuation);
            from = at + (run.text[at] == ' ' ? 1 : 0);
            ++next;
        }
        out.Add(std::string_view(run.text).substr(from), run.look);
        offset += run.text.size();
    }
    out.Add("\n");
}

}  // namespace overmatch
