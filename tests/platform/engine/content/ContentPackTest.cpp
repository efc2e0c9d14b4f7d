/*
 * Writes small content packs as JSON files into a temporary directory, opens them with ContentPack
 * and compares the reported errors as text. The pack's input is build.json, which lists the
 * scenes, plus one file per scene and per template. Opening and checking append to one error list,
 * so a test sees the problems of both steps in the order they were found. Custom rules add their
 * own errors to that list, which lets a test prove what a rule was shown. The fixture supplies the
 * kind registry, so the packs can use engine kinds as well as the Spawner declared here.
 */
#include "platform/engine/content/ContentPack.h"

#include "platform/engine/EngineKinds.h"
#include "platform/engine/content/KindRegistry.h"
#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"
#include "platform/services/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Creates the missing parent directories first, since an ofstream does not create them. The stream
// is a temporary, so it is flushed and closed at the end of the statement, before a pack reads the
// file. An existing file is replaced, which the loops below rely on when they rewrite build.json.
void Write(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A game's rule that reports every text it is shown, so the errors list what it saw, in order.
void ReportText(const Text& text, const CheckedScene& scene) {
    // The root count shows that the rule gets the whole scene and not just the component: a Text
    // nested under Canvas still reports 2 roots.
    scene.Error(text.gameObject(), "Text.text",
                text.text + " among " + std::to_string(scene.roots.size()) + " roots");
}

// Turns errors into text in their order. The expected strings show the form: file, object path,
// field, message, with empty parts left out, as in "data.json: checked".
std::vector<std::string> Lines(const std::vector<ContentError>& errors) {
    std::vector<std::string> lines;
    for (const auto& e : errors) lines.push_back(e.ToString());
    return lines;
}

// A kind that names a template, as the game's spawners do.
class Spawner : public Component {
public:
    // The name that JSON gives as "kind"; it also appears in error paths such as
    // components[0].Spawner.spawns.
    static constexpr std::string_view kKindName = "Spawner";
    TemplateRef spawns;
    static void Reflect(Reflector<Spawner>& r) { r.Field("spawns", &Spawner::spawns); }
};

class ContentPackCheck : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineKinds(kinds);
        kinds.Add<Spawner>();
    }
    // Opens the pack and runs both sets of rules over it. A pack that fails to open fails the test
    // but does not end it, so the guard below keeps the empty result from being dereferenced.
    // Tests that expect opening to fail call ContentPack::Open themselves.
    std::vector<ContentError> Check(std::span<const SceneRule> rules,
                                    std::span<const PackRule> packRules = {}) {
        std::vector<ContentError> errors;
        auto pack = ContentPack::Open(dir / "", errors);
        EXPECT_TRUE(pack);
        if (pack) pack->Check(kinds, errors, rules, packRules);
        return errors;
    }
    // The body is the text of the members that follow "name", without the outer braces. The file
    // name and the name inside it come from the same argument, so they agree.
    void WriteTemplate(const std::string& name, std::string_view body) {
        Write(dir / "templates" / (name + ".json"),
              R"({"name": ")" + name + "\", " + std::string(body) + "}");
    }

    TempDirectory dir;
    KindRegistry kinds;
};

TEST_F(ContentPackCheck, ARuleRunsOnEveryComponentOfItsKindInEachSceneThatLoadsInactiveOnesToo) {
    Write(dir / "build.json", R"({"scenes": ["A", "B", "Broken"]})");
    // Canvas is the second root, and its inactive child Off holds a Text and a further child. Deep
    // is not marked inactive itself but sits below an inactive object, so both situations are
    // covered.
    Write(dir / "scenes/A.json", R"({"objects": [
        {"name": "Root"},
        {"name": "Canvas", "components": [{"kind": "Button"}], "children": [
            {"name": "Off", "active": false, "components": [{"kind": "Text", "text": "hidden"}], "children": [
                {"name": "Deep", "components": [{"kind": "Text", "text": "bad"}, {"kind": "Text", "text": "two"}]}]}]}
    ]})");
    Write(dir / "scenes/B.json",
          R"({"objects": [{"name": "Label", "components": [{"kind": "Text", "text": "b"}]}]})");
    // A scene that does not load is reported as such; no rule sees half of it.
    Write(dir / "scenes/Broken.json",
          R"({"objects": [{"name": "X", "components": [{"kind": "Text", "text": "x", "nope": 1}]}]})");

    // The rule is bound to Text, so the Button on Canvas must not show up among the errors.
    const SceneRule rules[] = {SceneRule::For<Text>(ReportText)};
    const auto errors = Check(rules);

    // Four texts reported by the rule plus one error for the broken scene. The assertion ends the
    // test on a mismatch, so back() and pop_back() never meet an empty list.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors.back().file, "Broken.json");
    std::vector<std::string> lines = Lines(errors);
    // The loader's own wording is left out of the comparison; only its file is pinned above.
    lines.pop_back();
    // Scenes come in build.json order, parents before children, and components of one object in
    // their listed order.
    EXPECT_THAT(lines, ElementsAre("A.json: object 'Canvas/Off': field 'Text.text': hidden among 2 roots",
                                   "A.json: object 'Canvas/Off/Deep': field 'Text.text': bad among 2 roots",
                                   "A.json: object 'Canvas/Off/Deep': field 'Text.text': two among 2 roots",
                                   "B.json: object 'Label': field 'Text.text': b among 1 roots"));
}

TEST_F(ContentPackCheck, WithoutRulesOnlyTheFilesAreChecked) {
    Write(dir / "build.json", R"({"scenes": ["A", "B"]})");
    Write(dir / "scenes/A.json",
          R"({"objects": [{"name": "L", "components": [{"kind": "Text", "text": "a"}]}]})");
    // A scene with an empty object list is valid too.
    Write(dir / "scenes/B.json", R"({"objects": []})");
    EXPECT_TRUE(Check({}).empty());
}

// A scene's or a template's name becomes a file name in scenes/ or templates/: a name that is
// a path, or a directory, could reach a file outside the pack.
TEST_F(ContentPackCheck, NamesThatAreNotFileNamesAreRefusedSoNoPathLeavesThePack) {
    using namespace std::string_literals;
    Write(dir / "scenes/A.json", R"({"objects": []})");
    // This file really exists where scenes/../outside/Evil.json would lead, so the refusal must
    // come from the name and not from a missing file.
    Write(dir / "outside/Evil.json", R"({"objects": []})");
    struct Case {
        std::string scene;
        std::string line;
    };
    const std::string path = "holds a slash or a backslash: a name is a file name, not a path";
    // The bad name is always the second entry, hence scenes[1]. The s suffix on the NUL case keeps
    // the whole string; built from a plain literal it would end after the A.
    const Case cases[] = {
        {"../outside/Evil", "build.json: field 'scenes[1]': scene name '../outside/Evil' " + path},
        {"..\\outside", "build.json: field 'scenes[1]': scene name '..\\outside' " + path},
        {"..", "build.json: field 'scenes[1]': scene name '..' names a directory"},
        {".", "build.json: field 'scenes[1]': scene name '.' names a directory"},
        {"A\0B"s, "build.json: field 'scenes[1]': scene name 'A\0B' holds a NUL"s},
        {"", "build.json: field 'scenes[1]': expected a scene name"},
    };
    for (const Case& c : cases) {
        // The JSON library does the escaping, so the backslash and the NUL reach the pack as part
        // of the name.
        Write(dir / "build.json", nlohmann::json{{"scenes", nlohmann::json::array({"A", c.scene})}}.dump());
        std::vector<ContentError> errors;
        EXPECT_FALSE(ContentPack::Open(dir / "", errors)) << c.line;
        EXPECT_THAT(Lines(errors), ElementsAre(c.line));
    }

    Write(dir / "build.json", R"({"scenes": ["A", "B"]})");
    // The name "." plus ".json" gives "..json", so the file matches its name and only the name
    // itself is at fault.
    Write(dir / "templates/..json", R"({"name": "."})");
    std::vector<ContentError> errors;
    EXPECT_FALSE(ContentPack::Open(dir / "", errors));
    EXPECT_THAT(Lines(errors), ElementsAre("..json: template name '.' names a directory"));
}

TEST_F(ContentPackCheck, TemplatesThatLeadBackToThemselvesAreReportedWithTheirCycle) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> templates;  // name, body
        std::string line;                                            // "" for a pack without problems
    };
    // The error is expected at the link that closes the cycle: in A → B → C → A that is the field
    // in C. Cycles made only of placements say "placed in one another", while those closed by a
    // field say "name one another". In the last case A reaches C both directly and through B,
    // which must not count as a cycle.
    const Case cases[] = {
        {"placed in itself",
         {{"A", R"("children": [{"template": "A"}])"}},
         "A.json: object 'A/A': templates are placed in one another in a cycle: A → A"},
        {"two placed in each other, whatever the order of their files",
         {{"B", R"("template": "A")"}, {"A", R"("children": [{"template": "B", "name": "Inner"}])"}},
         "B.json: object 'B': templates are placed in one another in a cycle: A → B → A"},
        {"its own field",
         {{"A", R"("components": [{"kind": "Spawner", "spawns": "A"}])"}},
         "A.json: object 'A': field 'components[0].Spawner.spawns': templates name one another in a cycle: A "
         "→ A"},
        {"fields of two",
         {{"A", R"("components": [{"kind": "Spawner", "spawns": "B"}])"},
          {"B", R"("children": [{"name": "Gun", "components": [{"kind": "Spawner", "spawns": "A"}]}])"}},
         "B.json: object 'B/Gun': field 'components[0].Spawner.spawns': templates name one another in a "
         "cycle: "
         "A → B → A"},
        {"a placement and a field",
         {{"A", R"("children": [{"template": "B"}])"},
          {"B", R"("components": [{"kind": "Spawner", "spawns": "C"}])"},
          {"C", R"("components": [{"kind": "Spawner", "spawns": "A"}])"}},
         "C.json: object 'C': field 'components[0].Spawner.spawns': templates name one another in a cycle: "
         "A → B → C → A"},
        {"a chain without a cycle",
         {{"A", R"("children": [{"template": "B"}], "components": [{"kind": "Spawner", "spawns": "C"}])"},
          {"B", R"("components": [{"kind": "Spawner", "spawns": "C"}])"},
          {"C", R"("components": [{"kind": "Text"}])"}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Templates left from the previous case could add cycles or errors of their own.
        std::filesystem::remove_all(dir / "templates");
        Write(dir / "build.json", R"({"scenes": ["S", "T"]})");
        Write(dir / "scenes/S.json", R"({"objects": []})");
        Write(dir / "scenes/T.json", R"({"objects": []})");
        for (const auto& [name, body] : c.templates) WriteTemplate(name, body);
        const std::vector<std::string> lines = Lines(Check({}));
        if (c.line.empty()) {
            EXPECT_THAT(lines, IsEmpty());
            continue;
        }
        EXPECT_THAT(lines, ::testing::Contains(HasSubstr(c.line)));
        // A template caught in a cycle must not be reported as missing as well.
        EXPECT_THAT(lines, ::testing::Each(Not(HasSubstr("does not exist"))));
        // A cycle through two templates can be entered from either one, so this guards against one
        // report per member.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("cycle") != std::string::npos; }),
                  1)
            << "each cycle is reported once";
    }
}

TEST_F(ContentPackCheck, TemplatesPlacedInOneAnotherTooDeepAreRefused) {
    Write(dir / "build.json", R"({"scenes": ["S", "T"]})");
    Write(dir / "scenes/S.json", R"({"objects": []})");
    Write(dir / "scenes/T.json", R"({"objects": []})");
    // With the limit of 16 that the expected message names, this makes 20 templates, T0 to T19,
    // each placing the next.
    const std::size_t chain = ContentPack::kMaxTemplateNesting + 4;
    for (std::size_t i = 0; i < chain; ++i) {
        WriteTemplate(
            "T" + std::to_string(i),
            i + 1 < chain ? R"("children": [{"template": "T)" + std::to_string(i + 1) + R"("}])" : "");
    }
    const auto lines = Lines(Check({}));
    // Ends the test on an empty list, on which front() would be undefined.
    ASSERT_THAT(lines, Not(IsEmpty()));
    EXPECT_THAT(lines.front(),
                HasSubstr("templates are placed in one another more than 16 deep: T0 → T1 → "));
}

TEST_F(ContentPackCheck, APackRuleRunsOnceWithTheTemplatesThatLoaded) {
    Write(dir / "build.json", R"({"scenes": ["S", "T"]})");
    Write(dir / "scenes/S.json", R"({"objects": []})");
    Write(dir / "scenes/T.json", R"({"objects": []})");
    WriteTemplate("Good", R"("components": [{"kind": "Text", "text": "hi"}])");
    WriteTemplate("Bad", R"("components": [{"kind": "Nope"}])");
    // A rule returns nothing, so it records through this captured reference, which outlives the
    // check.
    std::vector<std::string> seen;
    const PackRule rules[] = {[&seen](const CheckedPack& pack) {
        for (const std::string& name : pack.pack.templateNames())
            seen.push_back(name + (pack.templates.FindTemplate(name) ? " loaded" : " not loaded"));
        pack.errors.push_back(ContentError{"data.json", "", "", "checked"});
    }};
    const auto lines = Lines(Check({}, rules));
    // The names come as Bad, Good although Good was written first. A second run of the rule would
    // add two more entries and fail the match.
    EXPECT_THAT(seen, ElementsAre("Bad not loaded", "Good loaded"));
    // One error for the template that did not load, then the one the rule pushed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "data.json: checked");
}

}  // namespace
}  // namespace overmatch
