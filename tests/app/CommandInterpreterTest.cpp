/*
 * Feeds typed command lines to a CommandConsole over a small menu world and checks four things:
 * the error text returned, what was printed, how many frames ran and what changed in the world.
 * One test goes below the console and calls CommandInterpreter directly, to pin down how an action
 * is split from the frames it needs. The last test checks how ObjectName sorts names into forms
 * before they are looked up. Frames last 1/60 s here, so the frame counts follow from the seconds
 * in the commands. State carries over from line to line within a test, so the order of the Run
 * calls matters.
 */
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

// Adds a plain-text console to the menu world. An empty string from Run means success, so tests
// compare with "" for a command carried out and with the full message for a refusal.
class Commands : public MenuWorld {
protected:
    // Runs one line; returns its error, or "" when it was carried out.
    std::string Run(std::string_view line) { return test::RunCommand(console, line); }

    // Collects what the console prints and is not emptied between commands, so a test that
    // compares one answer exactly has to clear it first. It stands before the console because
    // members are built in declaration order and the console is handed this stream.
    std::ostringstream out;
    // The false asks for readable text; the JSON test builds its own console with true in that
    // place.
    CommandConsole console{world, out, false, nullptr};
};

TEST_F(Commands, APlayersTapCallsTheBindingsAndRunsOneFrame) {
    // Taken before the show command, so the later count of three extra frames also proves that
    // showing the screen runs no frame: one frame for each of the three taps and none for show.
    const auto frame = world.frameCount();
    // The number in "tap 1" refers to the last screen shown, so show has to run first or the
    // number would mean nothing.
    ASSERT_EQ(Run("show"), "");
    EXPECT_EQ(Run("tap 1"), "");
    EXPECT_EQ(Run("tap =LevelList.LoadLevel:3"), "");
    EXPECT_EQ(Run("tap Canvas/Levels/Back"), "");
    EXPECT_THAT(controller().calls, ElementsAre("LoadLevel 1", "LoadLevel 3", "Back"));
    EXPECT_EQ(world.frameCount(), frame + 3);

    // This button is bound to the engine's own deactivate handler rather than the controller's, so
    // its effect is read from the panel's own active flag and not from the recorded calls.
    EXPECT_EQ(Run("tap Canvas/Levels/Close"), "");
    EXPECT_FALSE(world.Find("Canvas/Levels")->activeSelf());
}

TEST_F(Commands, AControlThatCannotBeUsedNowIsRefusedWithTheReason) {
    // A refused command must cost no time either, so the frame count is compared at the end along
    // with the empty call list.
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("tap Canvas/Levels/Level2"),
              "button \"Canvas/Levels/Level2\" cannot be used now: it is not interactable");
    EXPECT_EQ(Run("tap Canvas/Hidden/Back"),
              "button \"Canvas/Hidden/Back\" cannot be used now: it is inside an inactive object");
    // Disabling the component is a third reason, apart from a control that is not interactable and
    // one under an inactive parent; the toggle's object itself stays active.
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
    // The failed wait above still ran its 0.25 s, or 15 frames. With the one frame from the start
    // that makes 16 of the 30 before the reveal, so about 14 are left, well under the bound of 30
    // checked below.
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("until Canvas/Hidden active"), "");
    EXPECT_TRUE(world.Find("Canvas/Hidden")->activeInHierarchy());
    EXPECT_LT(world.frameCount() - frame, 30u);
    // The condition is tested before any frame is run, so a limit of 0 succeeds when the object is
    // already in the wanted state.
    EXPECT_EQ(Run("until Canvas/Hidden active within 0"), "");
    EXPECT_EQ(Run("until Canvas/Hidden/Back inactive within 0.1"),
              "\"Canvas/Hidden/Back\" did not become inactive within 0.1 s");
    EXPECT_EQ(Run("until Canvas/Ghost active within 0.1"),
              "\"Canvas/Ghost\" did not become active within 0.1 s (there is no such object)");
    // A missing object counts as inactive, so this succeeds at once, while waiting for the same
    // object to become active runs to the limit and adds a note that it does not exist.
    EXPECT_EQ(Run("until Canvas/Ghost inactive"), "");
}

TEST_F(Commands, WaitRunsTheFramesThatTheUnscaledTimeTakes) {
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("wait 0.5"), "");
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(world.frameCount(), frame + 30);
    // With the game's time stopped, "wait 1" still runs 60 frames, giving 30 + 60 = 90. A wait
    // counted in scaled time would never end here. Setting the scale runs no frame itself.
    EXPECT_EQ(Run("timescale 0"), "");
    EXPECT_EQ(Run("wait 1"), "");
    EXPECT_EQ(world.frameCount(), frame + 90);
    EXPECT_EQ(Run("frames 2"), "");
    EXPECT_EQ(world.frameCount(), frame + 92);
}

TEST_F(Commands, LoadSwitchesScenesByNameOrIndex) {
    // An index and a name reach the same kind of load, and the console runs the frames the switch
    // needs before Run returns, so the new scene can be checked straight away.
    EXPECT_EQ(Run("load 1"), "");
    EXPECT_EQ(world.scenes().activeSceneName(), "Empty");
    EXPECT_EQ(Run("load Menu"), "");
    EXPECT_NE(world.Find("Canvas/Levels"), nullptr);
}

TEST_F(Commands, BadArgumentsAreRefusedAndChangeNothing) {
    struct Case {
        std::string_view line, error;
    };
    // Some rows pin down the order of the checks. A quoted empty argument counts as an argument,
    // so it passes the usage check and fails only when it is read as a name. "nan" is refused as a
    // value before Level1 is found not to be a slider. 1e300 is a valid number of seconds, unlike
    // inf, and fails only when it is turned into frames. Index 7 is readable but not in the list,
    // while 99999999999 is too large for a 32-bit index and is echoed as typed.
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
        {"until Canvas sideways", "usage: until PATH active|inactive|destroyed [within SECONDS]"},
        {"until Canvas active within", "usage: until PATH active|inactive|destroyed [within SECONDS]"},
        {"until Canvas active after 2", "usage: until PATH active|inactive|destroyed [within SECONDS]"},
        {"until Canvas inactive within -2", "the limit must be a number of seconds, 0 or more, not \"-2\""},
        {"load 7", "scene index 7 is not in the build list"},
        {"load 99999999999", "there is no scene 99999999999 in the build list"},
        {"load Nowhere", "scene 'Nowhere' is not in the build list"},
        {"timescale -1", "\"-1\" is not a time scale: expected a finite number, 0 or more"},
        // An exponent at the end of long long's range is still a number far too large.
        {"timescale 10e9223372036854775807",
         "\"10e9223372036854775807\" is not a time scale: expected a finite number, 0 or more"},
        {"inspect Canvas/Nope", "there is no object \"Canvas/Nope\""},
        {"text Controller", "\"Controller\" shows no text"},
        {"show now", "usage: show"},
    };
    // All rows run in the same world, so one comparison after the loop covers the whole table: no
    // refused line may run a frame, switch the scene or touch the time scale.
    const auto frame = world.frameCount();
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.error) << c.line;
    EXPECT_EQ(world.frameCount(), frame);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_EQ(world.timeScale(), 1.0f);
}

// The text is looked for on the object itself first and then on its children in order, and the
// first one visible is the answer. Hidden or disabled texts are passed over.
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
    // Each change builds on the state the rows before it left, so the rows cannot be reordered.
    // Visible texts grow from Second alone to First and Second, then to all three; the answer
    // moves from "Shown" to "Hidden" to "Off" as an earlier text in the search order becomes
    // visible.
    const Case cases[] = {
        {[] {}, "Shown\n", ""},
        {[&] { first.SetActive(true); }, "Hidden\n", ""},
        {[&] { own.SetEnabled(true); }, "Off\n", ""},
        {[&] { banner.SetActive(false); }, "", "\"Banner\" shows no text now: it is inactive"},
        {[&] {
             // The row before left the banner inactive. Without switching it on again the error
             // would be about the inactive banner and not about its hidden texts.
             banner.SetActive(true);
             own.SetEnabled(false);
             first.SetActive(false);
             second.SetActive(false);
         },
         "", "\"Banner\" shows no text now: every text in it is hidden"},
    };
    for (const Case& c : cases) {
        c.change();
        // The stream still holds the previous row's answer, and the comparison below is for the
        // whole content.
        out.str("");
        EXPECT_EQ(Run("text Banner"), c.error) << c.answer;
        EXPECT_EQ(out.str(), c.answer);
    }
}

TEST_F(Commands, QueriesAnswerInOneJsonLineEach) {
    // Shares the fixture's stream and world; the fixture's own text console stays silent in this
    // test, so every line read back comes from this one.
    CommandConsole json(world, out, true, nullptr);
    for (std::string_view line :
         {"scene", "active Canvas/Hidden", "text Canvas/Levels/Level1", "timescale"}) {
        json.Execute(ScriptLine::Parse(line));
    }
    std::istringstream lines(out.str());
    std::vector<nlohmann::json> answers;
    // Each line must be a complete JSON value by itself: an answer spread over two lines would
    // make the parser throw here, and an extra line would break the exact list below.
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    // The text answer carries the path of the Label child where the text was found, not the
    // button's path that was asked for.
    EXPECT_THAT(
        answers,
        ElementsAre(
            nlohmann::json{{"command", "scene"}, {"scene", "Menu"}, {"buildIndex", 0}},
            nlohmann::json{{"command", "active"}, {"path", "Canvas/Hidden"}, {"active", false}},
            nlohmann::json{{"command", "text"}, {"path", "Canvas/Levels/Level1/Label"}, {"text", "Level 1"}},
            nlohmann::json{{"command", "timescale"}, {"timeScale", 1.0}}));
}

// Help opens with what a player does (whatever a player does on the phone, a key among them),
// then a designer's tools, then the advert networks' settings.
TEST_F(Commands, HelpListsThePlayersCommandsFirst) {
    ASSERT_EQ(Run("help"), "");
    const std::string help = out.str();
    const std::size_t players = help.find("playing");
    const std::size_t designer = help.find("a designer's");
    const std::size_t adverts = help.find("the simulated advert networks");
    ASSERT_EQ(players, 0u);
    ASSERT_LT(designer, adverts);
    // The comparison above would pass if the adverts heading were missing, because npos is the
    // largest size_t, so its presence is checked separately.
    ASSERT_NE(adverts, std::string::npos);
    const std::string playing = help.substr(0, designer);
    std::size_t at = 0;
    for (std::string_view first :
         {"  show ", "  tap PATH|N ", "  fire [N] ", "  shoot PATH", "  wait SECONDS ", "  quit "}) {
        // Each entry is searched from the start of the section, and its position must lie beyond
        // the previous one. A missing entry gives npos, which would also count as beyond, hence
        // the separate check that it was found.
        const std::size_t found = playing.find(first);
        EXPECT_NE(found, std::string::npos) << first;
        EXPECT_GT(found, at) << first << " is out of order";
        at = found;
    }
    // These must appear among the player's commands and nowhere from the designer's heading
    // onwards, which catches an entry listed in the wrong group or in both.
    for (std::string_view action : {"toggle PATH", "slide PATH", "type PATH", "choose PATH", "key NAME"}) {
        EXPECT_THAT(playing, HasSubstr(action));
        EXPECT_THAT(help.substr(designer), Not(HasSubstr(action)));
    }
}

TEST_F(Commands, HelpIsMadeFromTheCommandTable) {
    ASSERT_EQ(Run("help"), "");
    // The whole text is compared, layout included. Descriptions start in column 33, counted from
    // 0. A usage of up to 29 characters, such as shoot's, fits before it with two spaces on each
    // side; a longer one, such as damage's, has its description on the next line.
    EXPECT_EQ(out.str(),
              "playing (a touch runs one frame after it; time passes only with wait):\n"
              "  show                           the screen, numbered controls, a level's fight\n"
              "  tap PATH|N                     taps a button: its number on the last screen\n"
              "  fire [N]                       N shots (default 1) at the nearest enemy in sight\n"
              "  shoot PATH|enemies|allies [N]  N shots (default 1) at each target until it falls\n"
              "  wait SECONDS                   lets SECONDS of time pass\n"
              "  quit                           ends the session (also exit, or the end of input)\n"
              "  toggle PATH on|off             sets a toggle\n"
              "  slide PATH VALUE               moves a slider (kept within its range)\n"
              "  type PATH TEXT                 types the rest of the line into a text input\n"
              "  choose PATH N                  picks option N of a drop-down, counted from 0\n"
              "  key NAME                       a key or input button goes down for one frame\n"
              "  help [COMMAND]                 this list, or one command explained\n"
              "a designer's tools (hits on characters, time, scenes and what the game holds):\n"
              "  damage PATH|enemies|allies|player N\n"
              "                                 a hit of N on each character named\n"
              "  kill PATH|enemies|allies|player\n"
              "                                 a lethal hit on each one, whatever protects it\n"
              "  frames N                       runs N frames\n"
              "  until PATH active|inactive|destroyed [within SECONDS]\n"
              "                                 frames until the object is (or is not) active, or destroyed\n"
              "  load SCENE|INDEX               loads a scene as the game does, at once\n"
              "  timescale [VALUE]              prints the global time scale, or sets it\n"
              "  language [NAME|N]              prints the interface language, or switches every text to it\n"
              "  tree                           every object of the loaded scenes\n"
              "  inspect PATH                   an object's components, fields and live state\n"
              "  profile                        every key of the profile, its type and value\n"
              "  events                         analytics, advert calls and the fight's landmarks\n"
              "  log                            the log lines of this run\n"
              "  device                         what the game asked of the device\n"
              "  text PATH                      the text a player sees on an object\n"
              "  active PATH                    active or inactive\n"
              "  scene                          the active scene's name and build index\n"
              "the simulated advert networks (see docs/scripting.md):\n"
              "  ads SETTING...                 how the advert networks behave from now on\n"
              "naming: Canvas/Panel/Button (a path), 3 (a number of the last screen shown),\n"
              "        =Kind.Handler or =Kind.Handler:argument (the first usable control bound to it)\n"
              "help COMMAND explains one command, with an example\n");
}

// `help COMMAND` explains one command, under its name or its short form, with an example.
TEST_F(Commands, HelpExplainsOneCommandWithAnExample) {
    struct Case {
        std::string line;
        // Left empty for a short form whose answer must equal the one for "help fire".
        std::string text;
    };
    const Case cases[] = {
        {"help fire",
         "fire [N]\n"
         "  N shots (default 1) at the nearest enemy in sight\n"
         "  stops early once no enemy is in sight; an error when none is at the start\n"
         "  also: f\n"
         "  example: fire 13\n"},
        {"help f", ""},
        {"help exit",
         "quit\n"
         "  ends the session (also exit, or the end of input)\n"
         "  also: exit\n"
         "  example: quit\n"},
        {"help wait", "wait SECONDS\n  lets SECONDS of time pass\n  example: wait 2.5\n"},
    };
    // Filled by the "help fire" row and compared with the "help f" row, so the full name has to
    // come first in the table.
    std::string fire;
    for (const Case& c : cases) {
        out.str("");
        ASSERT_EQ(Run(c.line), "") << c.line;
        if (c.line == "help fire") fire = out.str();
        EXPECT_EQ(out.str(), c.text.empty() ? fire : c.text) << c.line;
    }
    EXPECT_EQ(Run("help dance"), "there is no command \"dance\"; try help");
    EXPECT_EQ(Run("help fire now"), "usage: help [COMMAND]");
}

// A real-time front end lets time pass on its own clock: the command acts at once, and the
// frames it asks for are the front end's to run.
TEST_F(Commands, ACommandActsAtOnceAndLeavesItsFramesToTheFrontEnd) {
    // Used without a console, so nothing runs frames on its behalf: the test itself plays the
    // front end and steps the world.
    CommandInterpreter interpreter(world, nullptr);
    const auto frame = world.frameCount();
    CommandOutcome tap = interpreter.Act(ScriptLine::Parse("tap Canvas/Levels/Back"));
    EXPECT_THAT(controller().calls, ElementsAre("Back"));
    EXPECT_EQ(world.frameCount(), frame) << "acting runs no frame";
    // An action that needs frames returns a callable to ask whether they have passed. A query
    // leaves it empty, so its presence is checked before it is called.
    ASSERT_TRUE(tap.done);
    EXPECT_FALSE(tap.done());
    world.Step(1);
    EXPECT_TRUE(tap.done());

    // The panel is revealed 0.5 s after the scene's start; frames pass until it is up.
    CommandOutcome until = interpreter.Act(ScriptLine::Parse("until Canvas/Hidden active"));
    // Waiting for a condition alters nothing in the game, and the outcome says so.
    EXPECT_FALSE(until.changed);
    int frames = 0;
    // The question is put before each frame, so the loop ends as soon as the panel is up and runs
    // no frame beyond that.
    while (!until.done()) {
        world.Step(1);
        ++frames;
    }
    EXPECT_TRUE(world.Find("Canvas/Hidden")->activeInHierarchy());
    EXPECT_EQ(frames, 28) << "30 frames from the scene's start, two of them run already";

    CommandOutcome wait = interpreter.Act(ScriptLine::Parse("wait 0.1"));
    // No frame is stepped here, yet the wait ends: it counts the times it is asked, one for each
    // frame due. 0.1 s is 6 frames, so six answers are no and the seventh is yes. A front end must
    // therefore ask exactly once before each frame, or the wait comes out too short.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(wait.done()) << i;
    EXPECT_TRUE(wait.done());

    CommandOutcome query = interpreter.Act(ScriptLine::Parse("scene"));
    EXPECT_FALSE(query.done);
    ASSERT_TRUE(query.answer);
    EXPECT_EQ(query.answer->command, "scene");
    EXPECT_EQ(query.answer->text, "Menu (build index 0)\n");
    // The command's name is held apart from this JSON, while the console's JSON line carries both
    // in one object.
    EXPECT_EQ(query.answer->json, (nlohmann::json{{"scene", "Menu"}, {"buildIndex", 0}}));

    // A load switches in the next frame, and is checked after it.
    CommandOutcome load = interpreter.Act(ScriptLine::Parse("load Empty"));
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_FALSE(load.done());
    world.Step(1);
    EXPECT_TRUE(load.done());
    EXPECT_EQ(world.scenes().activeSceneName(), "Empty");
}

// Only the spelling decides the form; no world is needed and nothing is looked up.
TEST(ObjectName, EachFormIsToldApartInOnePlace) {
    using F = ObjectName::Form;
    // A number is digits alone, so "007" is one but "3a" and "-3" are paths. The equals sign marks
    // a binding only at the start, so "a=b" is a path. "player" is an ordinary path here and
    // becomes a special word only through OfCharacter below.
    const std::pair<std::string_view, F> objects[] = {
        {"Canvas/Levels", F::Path}, {"3", F::Number},    {"007", F::Number}, {"3a", F::Path}, {"-3", F::Path},
        {"=Menu.Play", F::Binding}, {"player", F::Path}, {"a=b", F::Path},
    };
    for (const auto& [text, form] : objects) EXPECT_EQ(ObjectName::Of(text).form(), form) << text;
    EXPECT_EQ(ObjectName::OfCharacter("player").form(), F::Player);
    EXPECT_EQ(ObjectName::OfCharacter("enemies").form(), F::Enemies);
    EXPECT_EQ(ObjectName::OfCharacter("allies").form(), F::Allies);
    EXPECT_EQ(ObjectName::OfCharacter("2").form(), F::Number);
    // The group words are matched with their case, so this capitalised one falls back to a path.
    EXPECT_EQ(ObjectName::OfCharacter("Enemies").form(), F::Path);
    // Both entry points must refuse an empty name with the same message. Reaching the line after
    // the call means that nothing was thrown, which is recorded as a failure.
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
