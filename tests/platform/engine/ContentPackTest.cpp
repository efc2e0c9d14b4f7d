/*
 * Writes small content packs into a temporary directory and compares the errors that checking them
 * gives. A pack here is a build.json naming the scenes and one file for each under scenes/. The
 * rule ReportText turns each text it is shown into an error, so the error list doubles as a record
 * of which components the rule met and in what order.
 */
#include "platform/engine/ContentPack.h"

#include "platform/engine/EngineKinds.h"
#include "platform/engine/KindRegistry.h"
#include "platform/engine/Text.h"
#include "platform/services/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

// Makes the folders first, since a file stream does not create them. The stream is a temporary
// that closes at the end of its statement, so the file is complete before a pack is opened.
void Write(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A game's rule that reports every text it is shown, so the errors list what it saw, in order.
void ReportText(const Text& text, const CheckedScene& scene) {
    // The root count goes into the message to show that the rule gets the whole scene along with
    // the component.
    scene.Error(text.gameObject(), "Text.text",
                text.text + " among " + std::to_string(scene.roots.size()) + " roots");
}

std::vector<std::string> Lines(const std::vector<ContentError>& errors) {
    std::vector<std::string> lines;
    for (const auto& e : errors) lines.push_back(e.ToString());
    return lines;
}

class ContentPackCheck : public ::testing::Test {
  protected:
    void SetUp() override { RegisterEngineKinds(kinds); }
    // Errors from opening and from checking go into one list. A pack that does not open fails the
    // test, but the errors gathered so far are still returned.
    std::vector<ContentError> Check(std::span<const SceneRule> rules) {
        std::vector<ContentError> errors;
        auto pack = ContentPack::Open(dir / "", errors);
        EXPECT_TRUE(pack);
        if (pack) pack->Check(kinds, errors, rules);
        return errors;
    }

    TempDirectory dir;
    KindRegistry kinds;
};

TEST_F(ContentPackCheck, ARuleRunsOnEveryComponentOfItsKindInEachSceneThatLoadsInactiveOnesToo) {
    Write(dir / "build.json", R"({"scenes": ["A", "B", "Broken"]})");
    // "Root" carries no Text and adds no line; it makes the root count 2. The Button shows that
    // the rule passes over other kinds.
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

    const SceneRule rules[] = {SceneRule::For<Text>(ReportText)};
    const auto errors = Check(rules);

    // Four reported texts and one load error. The assertion ends the test on a wrong count, before
    // back() and pop_back() could meet an empty list.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors.back().file, "Broken.json");
    std::vector<std::string> lines = Lines(errors);
    // The broken scene is checked by its file name alone, so its message is dropped before the
    // rule's lines are compared.
    lines.pop_back();
    EXPECT_THAT(lines, ElementsAre("A.json: object 'Canvas/Off': field 'Text.text': hidden among 2 roots",
                                   "A.json: object 'Canvas/Off/Deep': field 'Text.text': bad among 2 roots",
                                   "A.json: object 'Canvas/Off/Deep': field 'Text.text': two among 2 roots",
                                   "B.json: object 'Label': field 'Text.text': b among 1 roots"));
}

TEST_F(ContentPackCheck, WithoutRulesOnlyTheFilesAreChecked) {
    Write(dir / "build.json", R"({"scenes": ["A", "B"]})");
    Write(dir / "scenes/A.json",
          R"({"objects": [{"name": "L", "components": [{"kind": "Text", "text": "a"}]}]})");
    Write(dir / "scenes/B.json", R"({"objects": []})");
    EXPECT_TRUE(Check({}).empty());
}

}  // namespace
}  // namespace overmatch
