// The layers hold only if every include follows them. This reads the table of directions that
// docs/architecture.md gives and checks every include of src/ and app/ against it, so an
// arrow back up fails here with its file and line instead of surfacing as a tangle later.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace overmatch::test {
namespace {

namespace fs = std::filesystem;

// Quoted includes are written from these roots, the build's include directories.
const std::vector<std::string> kIncludeRoots = {"src", "app"};

struct Directions {
    std::map<std::string, std::set<std::string>> mayInclude;  // folder -> allowed targets
    std::map<std::string, std::set<std::string>> upward;      // the allowed arrows back up
    std::vector<std::string> problems;
};

// The cells of a table row, with the backticks around each name taken off.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line.substr(1));
    std::string cell;
    while (std::getline(in, cell, '|')) {
        cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
        auto first = cell.find_first_not_of(' ');
        auto last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

std::set<std::string> List(const std::string& cell) {
    std::set<std::string> names;
    std::stringstream in(cell);
    std::string name;
    while (std::getline(in, name, ',')) {
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        if (!name.empty()) names.insert(name);
    }
    return names;
}

// The table that follows `marker` in the document, as rows of cells without its header.
std::vector<std::vector<std::string>> TableAfter(const std::string& document, const std::string& marker) {
    std::vector<std::vector<std::string>> rows;
    auto at = document.find(marker);
    if (at == std::string::npos) return rows;
    std::stringstream in(document.substr(at + marker.size()));
    std::string line;
    bool started = false;
    int header = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '|') {
            if (started) break;
            continue;
        }
        started = true;
        if (header++ < 2) continue;  // the column names and the rule under them
        rows.push_back(Cells(line));
    }
    return rows;
}

Directions ReadDirections(const fs::path& root) {
    Directions d;
    std::ifstream file(root / "docs/architecture.md");
    std::stringstream text;
    text << file.rdbuf();
    for (const auto& row : TableAfter(text.str(), "<!-- include-directions -->")) {
        if (row.empty() || row[0].empty()) continue;
        d.mayInclude[row[0]] = row.size() > 1 ? List(row[1]) : std::set<std::string>{};
    }
    for (const auto& row : TableAfter(text.str(), "<!-- allowed-upward-arrows -->")) {
        if (row.size() < 3 || row[2].empty()) {
            d.problems.push_back("an allowed upward arrow without its reason");
            continue;
        }
        d.upward[row[0]].insert(row[1]);
    }
    if (d.mayInclude.empty()) d.problems.push_back("docs/architecture.md has no table of include directions");
    return d;
}

bool Within(const std::string& path, const std::string& folder) {
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// The folder of the table a file belongs to: the longest one that starts its path.
std::string FolderOf(const Directions& d, const std::string& path) {
    std::string best;
    for (const auto& [folder, allowed] : d.mayInclude) {
        if (Within(path, folder) && folder.size() > best.size()) best = folder;
    }
    return best;
}

bool Allows(const std::set<std::string>& entries, const std::string& folder) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& e) { return Within(folder, e); });
}

struct Include {
    std::string from;  // repository-relative path of the including file
    int line;
    std::string to;  // repository-relative path of the included file, empty when not found
    std::string written;
    bool throughMacro = false;  // `#include NAME`: what it names is not known until compiled
};

// Either form of the include, with comments allowed before the name. A name in angle brackets
// that is found under src/ or app/ is one of ours written the other way; any other is a system
// header and none of this check's business.
std::vector<Include> ReadIncludes(const fs::path& root) {
    static const std::regex directive(R"re(^\s*#\s*include\s*(?:/\*.*?\*/\s*)*(.))re");
    static const std::regex named(R"re(^\s*#\s*include\s*(?:/\*.*?\*/\s*)*(["<])([^">]+)[">])re");
    std::vector<Include> includes;
    for (const auto& base : kIncludeRoots) {
        if (!fs::exists(root / base)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / base)) {
            auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(text, m, directive)) continue;
                Include inc{fs::relative(entry.path(), root).generic_string(), number, "", ""};
                if (!std::regex_search(text, m, named)) {
                    inc.throughMacro = true;
                    includes.push_back(inc);
                    continue;
                }
                const bool quoted = m[1] == "\"";
                inc.written = m[2];
                // As the compiler does, a quoted include is looked for beside its file first.
                const fs::path beside = entry.path().parent_path() / inc.written;
                if (quoted && fs::exists(beside))
                    inc.to = fs::relative(beside, root).lexically_normal().generic_string();
                for (const auto& from : kIncludeRoots) {
                    if (inc.to.empty() && fs::exists(root / from / inc.written)) {
                        inc.to = (fs::path(from) / inc.written).lexically_normal().generic_string();
                        break;
                    }
                }
                if (quoted || !inc.to.empty()) includes.push_back(inc);
            }
        }
    }
    std::sort(includes.begin(), includes.end(), [](const Include& a, const Include& b) {
        return std::tie(a.from, a.line) < std::tie(b.from, b.line);
    });
    return includes;
}

// A cycle in `graph` as "a -> b -> a", or "" when there is none.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& graph) {
    std::map<std::string, int> state;  // 1 on the path being walked, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        auto it = graph.find(node);
        if (it != graph.end()) {
            for (const auto& next : it->second) {
                if (!found.empty()) break;
                if (state[next] == 1) {
                    auto start = std::find(path.begin(), path.end(), next);
                    for (auto p = start; p != path.end(); ++p) found += *p + " -> ";
                    found += next;
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, edges] : graph) {
        if (found.empty() && state[node] == 0) visit(node);
    }
    return found;
}

// Every include that the table does not allow, one line each, starting with its file and line.
std::vector<std::string> Faults(const fs::path& root) {
    Directions d = ReadDirections(root);
    std::vector<std::string> faults = d.problems;
    for (const auto& inc : ReadIncludes(root)) {
        std::string where = inc.from + ":" + std::to_string(inc.line) + ": ";
        if (inc.throughMacro) {
            faults.push_back(where + "includes through a macro, which no reader can follow");
            continue;
        }
        if (inc.to.empty()) {
            faults.push_back(where + "includes \"" + inc.written + "\", found in neither src/ nor app/");
            continue;
        }
        std::string from = FolderOf(d, inc.from);
        std::string to = FolderOf(d, inc.to);
        if (from.empty()) {
            faults.push_back(where + "its folder is not in the table of include directions");
            continue;
        }
        if (from == to || Allows(d.mayInclude[from], to) || Allows(d.upward[from], to)) continue;
        faults.push_back(where + from + " may not include " + inc.to + " (" +
                         (to.empty() ? "no folder" : to) + ")");
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

TEST(IncludeDirection, EveryIncludeOfSrcAndAppFollowsTheTableOfDirections) {
    auto faults = Faults(OVERMATCH_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(IncludeDirection, NamesTheFileAndLineOfAnArrowBackUpAndOfWhatItCannotPlace) {
    fs::path root = fs::path(::testing::TempDir()) / "include-direction";
    fs::remove_all(root);
    Write(
        root / "docs/architecture.md",
        "<!-- include-directions -->\n| folder | may include |\n|---|---|\n| `src/low` | |\n"
        "| `src/high` | `src/low` |\n\n<!-- allowed-upward-arrows -->\n| from | to | why |\n|---|---|---|\n");
    Write(root / "src/low/Base.h", "#pragma once\n");
    Write(root / "src/high/Top.h", "#pragma once\n#include \"low/Base.h\"\n");
    Write(root / "src/low/Base.cpp", "#include \"low/Base.h\"\n#include <vector>\n#include \"high/Top.h\"\n");
    Write(root / "src/odd/Stray.h", "#pragma once\n");
    Write(root / "src/high/Lost.cpp", "#include \"gone/Nowhere.h\"\n");
    Write(root / "src/high/Stray.cpp", "#include \"odd/Stray.h\"\n");
    Write(root / "src/odd/Stray.cpp", "#include \"odd/Stray.h\"\n");
    Write(root / "src/high/Near.h", "#pragma once\n");
    Write(root / "src/high/Near.cpp", "#include \"Near.h\"\n");
    Write(root / "src/low/Other.cpp",
          "#include <low/Base.h>\n#include <high/Top.h>\n#include /* why */ \"high/Top.h\"\n"
          "#define TOP \"high/Top.h\"\n#include TOP\n");

    EXPECT_EQ(Lines(Faults(root)),
              "src/high/Lost.cpp:1: includes \"gone/Nowhere.h\", found in neither src/ nor app/\n"
              "src/high/Stray.cpp:1: src/high may not include src/odd/Stray.h (no folder)\n"
              "src/low/Base.cpp:3: src/low may not include src/high/Top.h (src/high)\n"
              "src/low/Other.cpp:2: src/low may not include src/high/Top.h (src/high)\n"
              "src/low/Other.cpp:3: src/low may not include src/high/Top.h (src/high)\n"
              "src/low/Other.cpp:5: includes through a macro, which no reader can follow\n"
              "src/odd/Stray.cpp:1: its folder is not in the table of include directions\n");
    fs::remove_all(root);
}

// A circle in the first table. An entry stands for every folder of the table within it, so a
// row that allows a whole layer is joined to each folder of that layer.
std::string LayerCycle(const Directions& d) {
    std::map<std::string, std::set<std::string>> layers;
    for (const auto& [folder, allowed] : d.mayInclude) {
        for (const auto& entry : allowed) {
            for (const auto& [target, unused] : d.mayInclude) {
                // An entry for the folder itself or one that holds it allows the folder's own files.
                if (Within(target, entry) && !Within(folder, target) && !Within(target, folder))
                    layers[folder].insert(target);
            }
        }
    }
    return FindCycle(layers);
}

std::string FileCycle(const fs::path& root) {
    std::map<std::string, std::set<std::string>> files;
    for (const auto& inc : ReadIncludes(root)) {
        if (!inc.to.empty()) files[inc.from].insert(inc.to);
    }
    return FindCycle(files);
}

TEST(IncludeDirection, NeitherTheLayersNorTheFilesIncludeInACycle) {
    EXPECT_EQ(LayerCycle(ReadDirections(OVERMATCH_SOURCE_DIR)), "")
        << "the table of include directions runs in a circle";
    EXPECT_EQ(FileCycle(OVERMATCH_SOURCE_DIR), "") << "files include one another in a circle";
}

TEST(IncludeDirection, FindsACircleOfFilesAndOneThroughALayerThatAnEntryHolds) {
    fs::path root = fs::path(::testing::TempDir()) / "include-cycle";
    fs::remove_all(root);
    Write(root / "src/low/A.h", "#pragma once\n#include \"low/B.h\"\n");
    Write(root / "src/low/B.h", "#pragma once\n#include <low/A.h>\n");
    EXPECT_EQ(FileCycle(root), "src/low/A.h -> src/low/B.h -> src/low/A.h");
    fs::remove_all(root);

    Directions d;
    d.mayInclude = {{"src/game", {"src/engine"}}, {"src/engine", {}}, {"src/engine/core", {"src/game"}}};
    EXPECT_EQ(LayerCycle(d), "src/engine/core -> src/game -> src/engine/core");
}

}  // namespace
}  // namespace overmatch::test
