// Feeds arbitrary packs to `content check`: build.json, the catalogue, templates and scenes, and
// the checks that span them (templates placed in and named by one another, the catalogue's
// templates, the game's scene rules). An input is a pack of several files, each introduced by
// a line "--- NAME" (build.json, catalogue.json, templates/X.json or scenes/X.json) and holding
// the lines up to the next one. A check may report anything; it must never crash, hang or leak.

#include "cli/ContentCheckCommand.h"
#include "cli/HostOptions.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

using namespace overmatch;
namespace fs = std::filesystem;

namespace {

// Only names the pack's layout has, so that no input writes outside the pack's directory.
bool IsPackFile(std::string_view name) {
    if (name == "build.json" || name == "catalogue.json") return true;
    for (std::string_view folder : {"templates/", "scenes/"}) {
        if (!name.starts_with(folder) || !name.ends_with(".json")) continue;
        const std::string_view stem = name.substr(folder.size(), name.size() - folder.size() - 5);
        return !stem.empty() && stem.front() != '.' && std::all_of(stem.begin(), stem.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == ' ';
        });
    }
    return false;
}

void WritePack(std::string_view input, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "scenes");
    std::ofstream file;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        if (line.starts_with("--- ")) {
            file.close();
            const std::string_view name = line.substr(4);
            if (IsPackFile(name)) file.open(dir / std::string(name), std::ios::binary | std::ios::trunc);
        } else if (file.is_open()) {
            file << line << '\n';
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir =
        fs::temp_directory_path() / ("overmatch-pack-fuzz-" + std::to_string(getpid()));
    WritePack(std::string_view(reinterpret_cast<const char*>(data), size), dir);
    std::ostringstream out, err;
    (void)RunContentCheck(HostOptions{}, dir, out, err);
    return 0;
}
