#pragma once
// A copy of the shipped content pack whose story one level 1 gives the player only a few
// seconds: no one clears it in time, so it is lost to its timer. For the bot's losses.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace overmatch::test {

// Copies the shipped pack to `pack` with story one's level 1 on a clock of `seconds`; false
// when the copy has no such level.
inline bool CopyWithShortFirstLevel(const std::filesystem::path& pack, int seconds) {
    std::filesystem::copy(OVERMATCH_SOURCE_DIR "/content", pack, std::filesystem::copy_options::recursive);
    const std::filesystem::path sceneFile = pack / "scenes" / "StoryOne_Levels.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(sceneFile));
    bool found = false;
    for (nlohmann::json& root : scene["objects"]) {
        if (root["name"] != "Levels") continue;
        for (nlohmann::json& level : root["children"]) {
            if (level["name"] != "Level_1") continue;
            for (nlohmann::json& component : level["components"]) {
                if (component["kind"] != "LevelManager") continue;
                component["useTime"] = true;
                component["minutes"] = 0;
                component["seconds"] = seconds;
                found = true;
            }
        }
    }
    std::ofstream(sceneFile) << scene.dump(1);
    return found;
}

}  // namespace overmatch::test
