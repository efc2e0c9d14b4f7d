#include "terminal/CommandConsole.h"
#include "terminal/CommandInterpreter.h"
#include "terminal/ObjectName.h"

#include "MenuScene.h"
#include "RunCommand.h"
#include "terminal/ScriptLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace overmatch {
namespace {

using test::MenuWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class Commands : public MenuWorld {
protected:
    // Runs one line; returns its error, or "" when it was carried out.
    std::string Run(std::string_view line) { return test::RunCommand(console, line); }

    std::ostringstream out;
    CommandConsole console{world, out, false, nullptr};
};

TEST_F(Commands, APlayersTapCallsTheBindingsAndRunsOneFrame) {
    const auto frame = world.frameCount();
    ASSERT_EQ(Run("show"), "");
    EXPECT_EQ(Run("tap 1"), "");
    EXPECT_EQ(Run("tap =LevelList.LoadLevel:3"), "");
    EXPECT_EQ(Run("tap Canvas/Levels/Back"), "");
    EXPECT_THAT(controller().calls, ElementsAre("LoadLevel 1", "LoadLevel 3", "Back"));
    EXPECT_EQ(world.frameCount(), frame + 3);

    EXPECT_EQ(Run("tap Canvas/Levels/Close"), "");
    EXPECT_FALSE(world.Find("Canvas/Levels")->activeSelf());
}

TEST_F(Commands, AControlThatCannotBeUsedNowIsRefusedWithTheReason) {
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("tap Canvas/Levels/Level2"),
              "button \"Canvas/Levels/Level2\" cannot be used now: it is not interactable");
    EXPECT_EQ(Run("tap Canvas/Hidden/Back"),
              "button \"Canvas/Hidden/Back\" cannot be used now: it is inside an inactive object");
    world.Find("Canvas/Levels/Music")->GetComponent<Toggle>()->SetEnabled(false);
    EXPECT_EQ(Run("toggle Canvas/Levels/Music on"),
              "toggle \"Canvas/Levels/Music\" cannot be used now: it is disabled");
    EXPECT_THAT(controller().calls, ::testing::IsEmpty());
    EXPECT_EQ(world.frameCount(), frame);
}

TEST_F(Commands, UntilWaitsFrameByFrameUpToItsLimit) {
    // The panel is revealed 0.5 s after the scene's start, which was one frame ago.
    EXPECT_EQ(Run("until Canvas/Hidden active within 0.25"),
              "\"Canvas/Hidden\" did not become active within 0.25 s");
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("until Canvas/Hidden active"), "");
    EXPECT_TRUE(world.Find("Canvas/Hidden")->activeInHierarchy());
    EXPECT_LT(world.frameCount() - frame, 30u);
    EXPECT_EQ(Run("until Canvas/Hidden active within 0"), "");
    EXPECT_EQ(Run("until Canvas/Hidden/Back inactive within 0.1"),
              "\"Canvas/Hidden/Back\" did not become inactive within 0.1 s");
    EXPECT_EQ(Run("until Canvas/Ghost active within 0.1"),
              "\"Canvas/Ghost\" did not become active within 0.1 s (there is no such object)");
    EXPECT_EQ(Run("until Canvas/Ghost inactive"), "");
}

TEST_F(Commands, WaitRunsTheFramesThatTheUnscaledTimeTakes) {
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("wait 0.5"), "");
    EXPECT_EQ(world.frameCount(), frame + 30);
    EXPECT_EQ(Run("timescale 0"), "");
    EXPECT_EQ(Run("wait 1"), "");
    EXPECT_EQ(world.frameCount(), frame + 90);
    EXPECT_EQ(Run("frames 2"), "");
    EXPECT_EQ(world.frameCount(), frame + 92);
}

TEST_F(Commands, LoadSwitchesScenesByNameOrIndex) {
    EXPECT_EQ(Run("load 1"), "");
    EXPECT_EQ(world.scenes().activeSceneName(), "Empty");
    EXPECT_EQ(Run("load Menu"), "");
    EXPECT_NE(world.Find("Canvas/Levels"), nullptr);
}

TEST_F(Commands, BadArgumentsAreRefusedAndChangeNothing) {
    struct Case {
        std::string_view line, error;
    };
    const Case cases[] = {
        {"dance", "unknown command \"dance\"; try help"},
        {"tap", "usage: tap PATH|N"},
        {"tap a b", "usage: tap PATH|N"},
        {"tap \"\"", "an object must be named"},
        {"toggle Canvas/Levels/Music maybe", "usage: toggle PATH on|off"},
        {"slide Canvas/Levels/Level1 nan", "\"nan\" is not a slider value: expected a finite number"},
        {"slide Canvas/Levels/Level1 0.5", "\"Canvas/Levels/Level1\" is not a slider"},
        {"choose Canvas/Levels/Level1 0", "\"Canvas/Levels/Level1\" is not a dropdown"},
        {"wait -1", "a wait must be a number of seconds, 0 or more, not \"-1\""},
        {"wait inf", "a wait must be a number of seconds, 0 or more, not \"inf\""},
        {"wait 1e300", "a wait of 1e+300 s is more frames than can be counted"},
        {"frames -1", "\"-1\" is not a number of frames"},
        {"frames 1.5", "\"1.5\" is not a number of frames"},
        {"until Canvas sideways", "usage: until PATH active|inactive [within SECONDS]"},
        {"until Canvas active within", "usage: until PATH active|inactive [within SECONDS]"},
        {"until Canvas active after 2", "usage: until PATH active|inactive [within SECONDS]"},
        {"until Canvas inactive within -2", "the limit must be a number of seconds, 0 or more, not \"-2\""},
        {"load 7", "scene index 7 is not in the build list"},
        {"load 99999999999", "there is no scene 99999999999 in the build list"},
        {"load Nowhere", "scene 'Nowhere' is not in the build list"},
        {"timescale -1", "\"-1\" is not a time scale: expected a finite number, 0 or more"},
        {"inspect Canvas/Nope", "there is no object \"Canvas/Nope\""},
        {"text Controller", "\"Controller\" shows no text"},
        {"show now", "usage: show"},
    };
    const auto frame = world.frameCount();
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.error) << c.line;
    EXPECT_EQ(world.frameCount(), frame);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(Commands, TextAnswersWhatThePlayerSees) {
    // Banner: its own text switched off; one child hidden, the next shown (one banner of several).
    GameObject& banner = world.CreateObject("Banner");
    auto& own = banner.AddComponent<Text>();
    own.text = "Off";
    own.SetEnabled(false);
    GameObject& first = world.CreateObject("First", &banner);
    first.AddComponent<Text>().text = "Hidden";
    first.SetActive(false);
    GameObject& second = world.CreateObject("Second", &banner);
    second.AddComponent<Text>().text = "Shown";

    struct Case {
        std::function<void()> change;
        std::string_view answer, error;
    };
    const Case cases[] = {
        {[] {}, "Shown\n", ""},
        {[&] { first.SetActive(true); }, "Hidden\n", ""},
        {[&] { own.SetEnabled(true); }, "Off\n", ""},
        {[&] { banner.SetActive(false); }, "", "\"Banner\" shows no text now: it is inactive"},
        {[&] {
             banner.SetActive(true);
             own.SetEnabled(false);
             first.SetActive(false);
             second.SetActive(false);
         },
         "", "\"Banner\" shows no text now: every text in it is hidden"},
    };
    for (const Case& c : cases) {
        c.change();
        out.str("");
        EXPECT_EQ(Run("text Banner"), c.error) << c.answer;
        EXPECT_EQ(out.str(), c.answer);
    }
}

TEST_F(Commands, QueriesAnswerInOneJsonLineEach) {
    CommandConsole json(world, out, true, nullptr);
    for (std::string_view line :
         {"scene", "active Canvas/Hidden", "text Canvas/Levels/Level1", "timescale"}) {
        json.Execute(ScriptLine::Parse(line));
    }
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    EXPECT_THAT(
        answers,
        ElementsAre(
            nlohmann::json{{"command", "scene"}, {"scene", "Menu"}, {"buildIndex", 0}},
            nlohmann::json{{"command", "active"}, {"path", "Canvas/Hidden"}, {"active", false}},
            nlohmann::json{{"command", "text"}, {"path", "Canvas/Levels/Level1/Label"}, {"text", "Level 1"}},
            nlohmann::json{{"command", "timescale"}, {"timeScale", 1.0}}));
}

// Help groups the commands as the documentation does: whatever a player does on the phone
// (a key among them) is listed with the player's actions.
TEST_F(Commands, HelpListsThePlayersActionsTogether) {
    ASSERT_EQ(Run("help"), "");
    const std::string help = out.str();
    const std::size_t actions = help.find("a player's actions");
    const std::size_t designer = help.find("a designer's");
    ASSERT_NE(actions, std::string::npos);
    ASSERT_NE(designer, std::string::npos);
    const std::string players = help.substr(actions, designer - actions);
    const std::string others = help.substr(designer);
    for (std::string_view action :
         {"tap PATH", "toggle PATH", "slide PATH", "type PATH", "choose PATH", "key NAME", "shoot PATH"}) {
        EXPECT_THAT(players, HasSubstr(action));
        EXPECT_THAT(others, Not(HasSubstr(action)));
    }
}

TEST_F(Commands, HelpIsMadeFromTheCommandTableAsItHasAlwaysRead) {
    ASSERT_EQ(Run("help"), "");
    EXPECT_EQ(
        out.str(),
        "a player's actions (each runs one frame after it):\n"
        "  tap PATH|N   toggle PATH on|off   slide PATH VALUE   type PATH TEXT   choose PATH N\n"
        "  key NAME   shoot PATH|enemies|allies [N]\n"
        "a designer's hits on characters (PATH, enemies, allies or player):\n"
        "  damage PATH N   kill PATH\n"
        "time and scenes:\n"
        "  wait SECONDS   frames N   until PATH active|inactive [within SECONDS]\n"
        "  load SCENE|INDEX   timescale [VALUE]\n"
        "the simulated advert networks (see docs/scripting.md):\n"
        "  ads primary|secondary|third video|interstitial ready|none|fail   ads viewer "
        "watch|skip|close|vanish\n"
        "  ads primary supported|unsupported   ads length video|interstitial SECONDS   ads leave SECONDS\n"
        "  ads load SECONDS   ads closing once|twice|never   ads late SECONDS   ads error TEXT\n"
        "queries:\n"
        "  show   tree   inspect PATH   profile   events   log   device   text PATH   active PATH   scene\n"
        "naming: Canvas/Panel/Button (a path), 3 (a number of the last screen shown),\n"
        "        =Kind.Handler or =Kind.Handler:argument (the first usable control bound to it)\n");
}

// A real-time front end lets time pass on its own clock: the command acts at once, and the
// frames it asks for are the front end's to run.
TEST_F(Commands, ACommandActsAtOnceAndLeavesItsFramesToTheFrontEnd) {
    CommandInterpreter interpreter(world, nullptr);
    const auto frame = world.frameCount();
    CommandOutcome tap = interpreter.Act(ScriptLine::Parse("tap Canvas/Levels/Back"));
    EXPECT_THAT(controller().calls, ElementsAre("Back"));
    EXPECT_EQ(world.frameCount(), frame) << "acting runs no frame";
    ASSERT_TRUE(tap.done);
    EXPECT_FALSE(tap.done());
    world.Step(1);
    EXPECT_TRUE(tap.done());

    // The panel is revealed 0.5 s after the scene's start; frames pass until it is up.
    CommandOutcome until = interpreter.Act(ScriptLine::Parse("until Canvas/Hidden active"));
    EXPECT_FALSE(until.changed);
    int frames = 0;
    while (!until.done()) {
        world.Step(1);
        ++frames;
    }
    EXPECT_TRUE(world.Find("Canvas/Hidden")->activeInHierarchy());
    EXPECT_EQ(frames, 28) << "30 frames from the scene's start, two of them run already";

    CommandOutcome wait = interpreter.Act(ScriptLine::Parse("wait 0.1"));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(wait.done()) << i;
    EXPECT_TRUE(wait.done());

    CommandOutcome query = interpreter.Act(ScriptLine::Parse("scene"));
    EXPECT_FALSE(query.done);
    ASSERT_TRUE(query.answer);
    EXPECT_EQ(query.answer->command, "scene");
    EXPECT_EQ(query.answer->text, "Menu (build index 0)\n");
    EXPECT_EQ(query.answer->json, (nlohmann::json{{"scene", "Menu"}, {"buildIndex", 0}}));

    // A load switches in the next frame, and is checked after it.
    CommandOutcome load = interpreter.Act(ScriptLine::Parse("load Empty"));
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_FALSE(load.done());
    world.Step(1);
    EXPECT_TRUE(load.done());
    EXPECT_EQ(world.scenes().activeSceneName(), "Empty");
}

TEST(ObjectName, EachFormIsToldApartInOnePlace) {
    using F = ObjectName::Form;
    const std::pair<std::string_view, F> objects[] = {
        {"Canvas/Levels", F::Path}, {"3", F::Number},    {"007", F::Number}, {"3a", F::Path}, {"-3", F::Path},
        {"=Menu.Play", F::Binding}, {"player", F::Path}, {"a=b", F::Path},
    };
    for (const auto& [text, form] : objects) EXPECT_EQ(ObjectName::Of(text).form(), form) << text;
    EXPECT_EQ(ObjectName::OfCharacter("player").form(), F::Player);
    EXPECT_EQ(ObjectName::OfCharacter("enemies").form(), F::Enemies);
    EXPECT_EQ(ObjectName::OfCharacter("allies").form(), F::Allies);
    EXPECT_EQ(ObjectName::OfCharacter("2").form(), F::Number);
    EXPECT_EQ(ObjectName::OfCharacter("Enemies").form(), F::Path);
    for (auto parse : {&ObjectName::Of, &ObjectName::OfCharacter}) {
        try {
            parse("");
            ADD_FAILURE() << "an empty name was taken";
        } catch (const CommandError& e) {
            EXPECT_STREQ(e.what(), "an object must be named");
        }
    }
}

}  // namespace
}  // namespace overmatch
