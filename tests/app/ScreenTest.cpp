/*
 * Covers the way from the live menu scene to what a terminal may print. A captured screen lists
 * active panels with their texts and controls, as text for people or as JSON, and numbers just the
 * controls that can be used. The later tests take the escaping on its own: single strings, a
 * stream that guards whatever is written to it, and JSON output. The screen's text form arrives
 * already escaped, whereas its JSON tree keeps the raw strings and relies on being escaped when
 * written out.
 */
#include "terminal/Screen.h"

#include "MenuScene.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "terminal/TerminalStream.h"
#include "terminal/TerminalText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace overmatch {
namespace {

using test::MenuWorld;

using ScreenCapture = MenuWorld;

TEST_F(ScreenCapture, ListsActivePanelsTheirTextsAndNumbersTheUsableControls) {
    // Numbers are handed out to usable controls in order, so Level 2 takes none and Music after it
    // gets 2. Close has no label child, so its line shows the path alone.
    EXPECT_EQ(Screen::Capture(world).ToText(),
              "== Menu ==\n"
              "Canvas\n"
              "  text \"Levels\"\n"
              "Canvas/Levels\n"
              "  [1] button \"Level 1\" (Canvas/Levels/Level1)\n"
              "  [-] button \"Level 2\" (Canvas/Levels/Level2) not usable\n"
              "  [2] toggle \"Music\": off (Canvas/Levels/Music)\n"
              "  [3] button \"Level 3\" (Canvas/Levels/Level3)\n"
              "  [4] button \"Back\" (Canvas/Levels/Back)\n"
              "  [5] button (Canvas/Levels/Close)\n");
}

TEST_F(ScreenCapture, ShowsWhatIsActiveNowAndNothingElse) {
    world.Find("Canvas/Levels")->SetActive(false);
    world.Find("Canvas/Hidden")->SetActive(true);
    world.Find("Canvas/Title")->GetComponent<Text>()->SetEnabled(false);
    // Canvas is still active but gets no heading, as its one text is disabled and its controls sit
    // in other panels.
    EXPECT_EQ(Screen::Capture(world).ToText(),
              "== Menu ==\n"
              "Canvas/Hidden\n"
              "  [1] button \"Back\" (Canvas/Hidden/Back)\n");
    world.Find("Canvas")->SetActive(false);
    EXPECT_EQ(Screen::Capture(world).ToText(), "== Menu ==\n(nothing on screen)\n");
}

TEST_F(ScreenCapture, ControlsUnderACoveringPanelShowThroughUnnumberedWithThePanelOnTop) {
    GameObject& hidden = *world.Find("Canvas/Hidden");
    // The blocker is added while the panel is still inactive; showing the panel is what covers the
    // rest.
    hidden.AddComponent<ScreenBlocker>();
    hidden.SetActive(true);
    Screen screen = Screen::Capture(world);
    // Level 2 is kept from use by its own state first, so no cover is named for it.
    EXPECT_EQ(screen.ToText(),
              "== Menu ==\n"
              "Canvas\n"
              "  text \"Levels\"\n"
              "Canvas/Levels\n"
              "  [-] button \"Level 1\" (Canvas/Levels/Level1) not usable: covered by Canvas/Hidden\n"
              "  [-] button \"Level 2\" (Canvas/Levels/Level2) not usable\n"
              "  [-] toggle \"Music\": off (Canvas/Levels/Music) not usable: covered by Canvas/Hidden\n"
              "  [-] button \"Level 3\" (Canvas/Levels/Level3) not usable: covered by Canvas/Hidden\n"
              "  [-] button \"Back\" (Canvas/Levels/Back) not usable: covered by Canvas/Hidden\n"
              "  [-] button (Canvas/Levels/Close) not usable: covered by Canvas/Hidden\n"
              "Canvas/Hidden\n"
              "  [1] button \"Back\" (Canvas/Hidden/Back)\n");
    // Only numbered controls count, so the six covered or disabled ones are left out.
    EXPECT_EQ(screen.controlCount(), 1);
    const auto j = screen.ToJson();
    EXPECT_EQ(j["panels"][1]["items"][0]["usable"], false);
    // Read with a default, so a missing key fails the comparison and does not throw.
    EXPECT_EQ(j["panels"][1]["items"][0].value("coveredBy", ""), "Canvas/Hidden");
    EXPECT_FALSE(j["panels"][1]["items"][1].contains("coveredBy"));
    EXPECT_FALSE(j["panels"][2]["items"][0].contains("coveredBy"));
}

TEST_F(ScreenCapture, TextsFromTheGameCannotReachTheTerminalRaw) {
    // An escape sequence that would clear a real terminal, placed between a newline and quotes.
    world.Find("Canvas/Title")->GetComponent<Text>()->text = "Level\n\x1b[2J\"1\"";
    Screen screen = Screen::Capture(world);
    EXPECT_THAT(screen.ToText(), ::testing::HasSubstr("  text \"Level\\n\\x1b[2J\\\"1\\\"\"\n"));
    EXPECT_EQ(screen.ToJson()["panels"][0]["items"][0]["text"], "Level\n\x1b[2J\"1\"");
}

TEST_F(ScreenCapture, JsonCarriesTheSameScreen) {
    auto j = Screen::Capture(world).ToJson();
    EXPECT_EQ(j["scene"], "Menu");
    EXPECT_EQ(j["buildIndex"], 0);
    const auto& items = j["panels"][1]["items"];
    EXPECT_EQ(j["panels"][1]["path"], "Canvas/Levels");
    // Whole-object equality also proves that a usable control carries no further keys, such as a
    // cover.
    EXPECT_EQ(items[0], (nlohmann::json{{"type", "button"},
                                        {"path", "Canvas/Levels/Level1"},
                                        {"labels", {"Level 1"}},
                                        {"usable", true},
                                        {"number", 1}}));
    EXPECT_EQ(items[1]["usable"], false);
    EXPECT_FALSE(items[1].contains("number"));
    EXPECT_EQ(items[2]["isOn"], false);
}

TEST(TerminalText, EscapesControlsAndBytesThatAreNotUtf8) {
    struct Case {
        std::string_view raw, shown;
    };
    const Case cases[] = {
        {"Play", "Play"},
        {"Fran\xc3\xa7"
         "ais",
         "Fran\xc3\xa7"
         "ais"},
        {"a\nb\tc\r", "a\\nb\\tc\\r"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"back\\slash", "back\\\\slash"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b", "c1 \\u009b"},
        {"lines\xe2\x80\xa8paragraphs\xe2\x80\xa9", "lines\\u2028paragraphs\\u2029"},
        {"x\xe2\x80\xae"
         "evil \xe2\x81\xa6isolate\xe2\x81\xa9",
         "x\\u202eevil \\u2066isolate\\u2069"},
        {"marks \xe2\x80\x8f\xe2\x80\xa9", "marks \xe2\x80\x8f\\u2029"},
        {"dash \xe2\x80\x94", "dash \xe2\x80\x94"},
        {"cut \xc3", "cut \\xc3"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {std::string_view("nul\0", 4), "nul\\x00"},
    };
    for (const Case& c : cases) EXPECT_EQ(EscapeForTerminal(c.raw), c.shown) << c.shown;
    EXPECT_EQ(QuoteForTerminal("say \"hi\""), "\"say \\\"hi\\\"\"");
}

TEST(TerminalText, TheOutputStreamEscapesWhatReachesItRawAndPassesEscapedTextUnchanged) {
    std::ostringstream terminal;
    TerminalStream out(terminal);
    // The stream leaves backslashes and newlines alone. Were it to escape backslashes, text that
    // had already been through EscapeForTerminal would be escaped twice.
    out << "raw \x1b[2J\r\x7f " << EscapeForTerminal("escaped \\ \x1b\n") << '\n';
    // A character written in two pieces is kept whole, as a line is handed on whole.
    out << "Fran\xc3"
        << "\xa7"
           "ais\n"
        << "unfinished \xc3";
    const std::string lines =
        "raw \\x1b[2J\\r\\x7f escaped \\\\ \\x1b\\n\nFran\xc3\xa7"
        "ais\n";
    // Only finished lines have been passed on so far. The lone \xc3 is held back, since its second
    // byte might still come, and the flush settles that it is a broken byte.
    EXPECT_EQ(terminal.str(), lines);
    out.flush();
    EXPECT_EQ(terminal.str(), lines + "unfinished \\xc3");
}

TEST(TerminalText, JsonStaysValidAndSafe) {
    // One sample of each kind that needs care: control characters, a stray byte, line separators
    // and direction marks.
    const nlohmann::json j{{"text",
                            "a\x1b"
                            "b\x7f"
                            "c\xc2\x85"
                            "d\xff"
                            "e\xe2\x80\xa8"
                            "f\xe2\x80\xa9"
                            "g\xe2\x80\xae"
                            "h\xe2\x81\xa7"}};
    const std::string line = JsonForTerminal(j);
    EXPECT_EQ(line,
              "{\"text\":\"a\\u001bb\\u007fc\\u0085d\xef\xbf\xbd"
              "e\\u2028f\\u2029g\\u202eh\\u2067\"}");
    EXPECT_EQ(nlohmann::json::parse(line)["text"],
              "a\x1b"
              "b\x7f"
              "c\xc2\x85"
              "d\xef\xbf\xbd"
              "e\xe2\x80\xa8"
              "f\xe2\x80\xa9"
              "g\xe2\x80\xae"
              "h\xe2\x81\xa7");
}

}  // namespace
}  // namespace overmatch
