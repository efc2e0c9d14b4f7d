/*
 * Pins the exact text and looks that ScreenView produces from a captured screen, a block of state
 * text and a list of hints. Each test captures the menu world, renders it at a chosen width and
 * compares the whole plain text, so one changed space or line break fails it. LookOf then checks
 * the styling, which plain text does not carry. Width 60 exercises wrapping, while 0 turns it off
 * and lets Screen::ToText supply the expected opening.
 */
#include "terminal/ScreenView.h"

#include "MenuScene.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "terminal/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ScreenViewAtATerminal = test::MenuWorld;

// The look of the first run that holds `text`.
TextLook LookOf(const StyledText& styled, std::string_view text) {
    // Runs are searched one at a time, so text split across two runs is not found.
    for (const StyledText::Run& run : styled.runs()) {
        if (run.text.find(text) != std::string::npos) return run.look;
    }
    // The failure is recorded without stopping the test, so Plain is only a filler and cannot make
    // a comparison pass unnoticed.
    ADD_FAILURE() << "no run holds " << text;
    return TextLook::Plain;
}

TEST_F(ScreenViewAtATerminal, FoldsLikeBlockedControlsWrapsToTheWidthAndDrawsHealth) {
    // The blocker must be active before the capture to appear in it. It covers controls outside
    // Canvas/Hidden, while the Back button inside stays usable and takes number 1.
    GameObject& hidden = *world.Find("Canvas/Hidden");
    hidden.AddComponent<ScreenBlocker>();
    hidden.SetActive(true);
    const Screen screen = Screen::Capture(world);
    const StyledText view = ScreenView(60).Render(
        screen, "level: story 1, level 1\n  player health 100 of 400\n", {"next cover in 2.3 s"});
    // Level 3, Back and Close lie under one panel in a row; Level 2 is blocked by its own state.
    EXPECT_EQ(view.Plain(),
              "== Menu ==\n"
              "Canvas\n"
              "  text \"Levels\"\n"
              "Canvas/Levels\n"
              "  [-] button \"Level 1\" (Canvas/Levels/Level1) not usable:\n"
              "      covered by Canvas/Hidden\n"
              "  [-] button \"Level 2\" (Canvas/Levels/Level2) not usable\n"
              "  [-] toggle \"Music\": off (Canvas/Levels/Music) not usable:\n"
              "      covered by Canvas/Hidden\n"
              "  [-] button \"Level 3\" … Close not usable: covered by\n"
              "      Canvas/Hidden (3 of them in Canvas/Levels)\n"
              "Canvas/Hidden\n"
              "  [1] button \"Back\" (Canvas/Hidden/Back)\n"
              "level: story 1, level 1\n"
              "  player health ███░░░░░░░ 100 of 400\n"
              "  next cover in 2.3 s\n");
    // The heading is the first run with this path; the control lines that repeat it come later.
    EXPECT_EQ(LookOf(view, "Canvas/Levels"), TextLook::Title);
    EXPECT_EQ(LookOf(view, "[1]"), TextLook::Usable);
    EXPECT_EQ(LookOf(view, "\"Level 2\""), TextLook::Blocked);
    // 100 of 400 is 2.5 tenths, drawn as three filled cells of ten.
    EXPECT_EQ(LookOf(view, "███"), TextLook::Bad);
    EXPECT_EQ(LookOf(view, "next cover"), TextLook::Hint);
}

// Content text that reads like a health line (an objective, an enemy's name) is drawn as it is,
// and a figure no int holds leaves its line plain instead of ending the session.
TEST_F(ScreenViewAtATerminal, OnlyWholeHealthLinesGainABar) {
    const Screen screen = Screen::Capture(world);
    const std::string huge(400, '9');
    // The enemy named "health 1 of 2" carries figures in its name and its path, yet only its
    // bracketed bar may be redrawn. Of these eight lines, just that one and the Truck's change.
    const std::string rest =
        "  objective \"health " + huge +
        " of 1\"\n"
        "  objective \"[##########] 5 of 9\"\n"
        "    health 1 of 2 [#####-----] 50 of 100, 3.0 m, sees the player (E/health 1 of 2)\n"
        "  vehicle Truck [1] [#####-----] 50 of 100 (L/Truck [1])\n"
        "  drone Drone [##########] 5 of 9\n"
        "    Big [##########] " +
        huge +
        " of 1, 1.0 m, does not see the player (E/Big)\n"
        "  player health " +
        huge +
        " of 1\n"
        "  player health 1 of 2 extra\n";
    const StyledText view = ScreenView(0).Render(screen, rest, {});
    EXPECT_EQ(view.Plain(),
              screen.ToText() + "  objective \"health " + huge +
                  " of 1\"\n"
                  "  objective \"[##########] 5 of 9\"\n"
                  "    health 1 of 2 █████░░░░░ 50 of 100, 3.0 m, sees the player (E/health 1 of 2)\n"
                  "  vehicle Truck [1] █████░░░░░ 50 of 100 (L/Truck [1])\n"
                  "  drone Drone [##########] 5 of 9\n"
                  "    Big [##########] " +
                  huge +
                  " of 1, 1.0 m, does not see the player (E/Big)\n"
                  "  player health " +
                  huge +
                  " of 1\n"
                  "  player health 1 of 2 extra\n");
    // Half health, 50 of 100, ranks as Warning, between the looks for good and bad.
    EXPECT_EQ(LookOf(view, "█████"), TextLook::Warning);
}

TEST_F(ScreenViewAtATerminal, WithoutAWidthLinesStayWholeAsShowPrintsThem) {
    const Screen screen = Screen::Capture(world);
    const StyledText view = ScreenView(0).Render(screen, "  result completed \"Mission Complete\"\n", {});
    EXPECT_EQ(view.Plain(), screen.ToText() + "  result completed \"Mission Complete\"\n");
    EXPECT_EQ(LookOf(view, "Mission Complete"), TextLook::Good);
}

}  // namespace
}  // namespace overmatch
