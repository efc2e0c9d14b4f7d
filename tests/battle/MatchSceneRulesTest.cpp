// What `content check` asks of a match scene: enough spawn points for the largest match the
// scene may be asked for, a kill target above 0, and, with the catalogue, a template for each
// side and the camera.

#include "battle/MatchSceneRules.h"

#include "battle/BattleKinds.h"
#include "platform/engine/EngineKinds.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/services/TempDirectory.h"
#include "profile/GameData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::TempDirectory;
using Json = nlohmann::json;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The tests here build a scene as JSON, change a copy, write it to a temporary directory as a
// small content pack and compare the lines the check reports. Points supplies the paths of one
// spawn array: Points("T", 5) gives "Points/T_0" to "Points/T_4", and a count of 0 an empty array.
// It only names objects, so a caller that asks for more than GoodScene creates must add the
// children itself.
Json Points(const std::string& group, int count) {
    Json paths = Json::array();
    for (int i = 0; i < count; ++i) paths.push_back("Points/" + group + "_" + std::to_string(i));
    return paths;
}

// A 2v2 scene that may be asked for up to 3v3: three points a side, one for each player side.
Json GoodScene() {
    // Twelve children, A_0 to PT_2, so that every path listed below resolves. The player arrays
    // name only PA_0 and PT_0.
    Json points = Json::array();
    for (const char* group : {"A", "T", "PA", "PT"}) {
        for (int i = 0; i < 3; ++i)
            points.push_back({{"name", std::string(group) + "_" + std::to_string(i)}});
    }
    // The JSON library turns a list of string-first pairs into an object and other lists into
    // arrays. "Match" must stay the second object with the manager as its first component, because
    // Manager finds it by those indices.
    return {{"objects",
             {{{"name", "Points"}, {"children", points}},
              {{"name", "Match"},
               {"components",
                {{{"kind", "PvPMatchManager"},
                  {"matchType", "_2v2"},
                  {"largestMatchType", "_3v3"},
                  {"maxKillInMatch", 10},
                  {"antiTerroristSpawnPoints", Points("A", 3)},
                  {"terroristSpawnPoints", Points("T", 3)},
                  {"playerAntiTerroristSpawnPoints", Points("PA", 1)},
                  {"playerTerroristSpawnPoints", Points("PT", 1)}}}}}}}};
}

// Returns a reference into the scene, so an assignment through it edits the scene itself. A
// misspelt field name would not fail: indexing a non-const JSON object adds the missing key.
Json& Manager(Json& scene) { return scene["objects"][1]["components"][0]; }

// Built anew at each call, so a test can empty a list without touching another test's catalogue.
std::shared_ptr<GameData> FullCatalogue() {
    auto data = std::make_shared<GameData>();
    data->pvPAntiTerroristCharacters = {TemplateRef("A")};
    data->pvPTerroristCharacters = {TemplateRef("T")};
    data->pvPAIAntiTerroristCharacters = {TemplateRef("AIA")};
    data->pvPAITerroristCharacters = {TemplateRef("AIT")};
    data->pvPMainCamera = TemplateRef("Cam");
    return data;
}

class MatchSceneRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineKinds(kinds);
        RegisterBattleKinds(kinds);
    }

    // Runs the whole path from files to error lines. The default catalogue is created at each
    // call. One list collects the errors of opening and of checking, so whatever Open reports
    // reaches the caller too.
    std::vector<std::string> Check(const Json& scene,
                                   std::shared_ptr<const GameData> catalogue = FullCatalogue()) {
        // "Empty" has no match manager. As a good pack must give no errors, this also shows that
        // such a scene is asked for nothing.
        Write("build.json", R"({"scenes": ["Match", "Empty"]})");
        Write("scenes/Match.json", scene.dump());
        Write("scenes/Empty.json", R"({"objects": []})");
        std::vector<ContentError> errors;
        auto pack = ContentPack::Open(dir / "", errors);
        if (pack) pack->Check(kinds, errors, MatchSceneRules(std::move(catalogue)));
        std::vector<std::string> lines;
        for (const auto& e : errors) lines.push_back(e.ToString());
        return lines;
    }

    // The directories come first because an output stream does not create them. The temporary
    // stream closes at the end of its statement, so the text is on disk before the pack opens, and
    // a repeated Check overwrites the earlier files.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }

    TempDirectory dir;
    KindRegistry kinds;
};

TEST_F(MatchSceneRulesTest, AGoodMatchScenePasses) {
    EXPECT_THAT(Check(GoodScene()), IsEmpty());
    // With no catalogue the scene is still checked, and the missing templates are not reported.
    EXPECT_THAT(Check(GoodScene(), nullptr), IsEmpty());
}

TEST_F(MatchSceneRulesTest, EachFaultIsReportedWithItsObjectAndField) {
    const std::string at = "Match.json: object 'Match': field ";
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::vector<std::string> errors;
    };
    // In the first case the player arrays hold one point each and still pass at 4v4: only the
    // computer-controlled arrays grow with the match size. In the empty-entry case the array still
    // holds three entries, so the entry is reported and the count is not.
    const Case cases[] = {
        {"too few points for the largest match",
         [](Json& s) { Manager(s)["largestMatchType"] = "_4v4"; },
         {at + "'PvPMatchManager.antiTerroristSpawnPoints': holds 3 spawn points; a 4v4 match needs 4",
          at + "'PvPMatchManager.terroristSpawnPoints': holds 3 spawn points; a 4v4 match needs 4"}},
        {"a match type above the largest counts",
         [](Json& s) {
             // The larger of the two types sets the need: _5v5 against a largest of _3v3 asks for
             // 5. The terrorist array is raised to 5, which leaves one error.
             Manager(s)["matchType"] = "_5v5";
             Manager(s)["terroristSpawnPoints"] = Points("T", 5);
             // Adds T_3 and T_4, which the longer array now names.
             for (int i = 3; i < 5; ++i)
                 s["objects"][0]["children"].push_back({{"name", "T_" + std::to_string(i)}});
         },
         {at + "'PvPMatchManager.antiTerroristSpawnPoints': holds 3 spawn points; a 5v5 match needs 5"}},
        {"no point for the player",
         [](Json& s) { Manager(s)["playerTerroristSpawnPoints"] = Json::array(); },
         {at + "'PvPMatchManager.playerTerroristSpawnPoints': holds 0 spawn points; the player needs 1"}},
        {"an empty entry",
         [](Json& s) { Manager(s)["antiTerroristSpawnPoints"][1] = nullptr; },
         {at + "'PvPMatchManager.antiTerroristSpawnPoints[1]': names no spawn point"}},
        {"a kill target of 0",
         [](Json& s) { Manager(s)["maxKillInMatch"] = 0; },
         {at + "'PvPMatchManager.maxKillInMatch': a kill target of 0 ends the match at its first death; it "
               "must be above 0"}},
        {"a negative kill target",
         [](Json& s) { Manager(s)["maxKillInMatch"] = -2; },
         {at + "'PvPMatchManager.maxKillInMatch': a kill target of -2 ends the match at its first death; it "
               "must be above 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an unchanged scene, so changes never add up.
        Json scene = GoodScene();
        c.change(scene);
        EXPECT_THAT(Check(scene), ElementsAreArray(c.errors));
    }
}

// The scene itself is good, so all three lines come from the catalogue, in this order.
TEST_F(MatchSceneRulesTest, TheCatalogueNeedsATemplateForEachSideAndTheCamera) {
    auto data = FullCatalogue();
    data->pvPTerroristCharacters.clear();
    data->pvPAIAntiTerroristCharacters.clear();
    data->pvPMainCamera = TemplateRef();
    const std::string at = "Match.json: object 'Match': field 'PvPMatchManager': the catalogue's ";
    EXPECT_THAT(
        Check(GoodScene(), data),
        ElementsAreArray({at + "pvPTerroristCharacters is empty: a match needs at least one template there",
                          at + "pvPAIAntiTerroristCharacters is empty: a match needs at least one template "
                               "there",
                          at + "pvPMainCamera names no template: the player would have no camera"}));
}

}  // namespace
}  // namespace overmatch
