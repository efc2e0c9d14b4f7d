/*
 * Checks how a name typed by the user is turned into an object or a button, whether it is a path,
 * a number from the last screen shown or a binding. The fixture's helpers build a resolver for
 * each lookup from the live world and an optional captured screen, and return either the path
 * found or the error as text. Numbers depend on that capture, so a test has to fill it first;
 * paths and bindings are resolved against the world as it is at the moment of the call. The last
 * test covers the splitting of binding names on its own.
 */
#include "terminal/ControlResolver.h"

#include "MenuScene.h"
#include "terminal/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace overmatch {
namespace {

using test::MenuWorld;
using ::testing::HasSubstr;

// Both helpers return plain strings, so a table can hold successes and failures side by side; the
// "error: " prefix keeps a message from being mistaken for a path.
class Naming : public MenuWorld {
protected:
    // The path of the button a name designates, or the error it gives.
    std::string ButtonPath(std::string_view name) {
        try {
            // The resolver gets a null screen until a test has captured one, which is how the case
            // of no screen shown yet is reached.
            return ControlResolver(world, shown ? &*shown : nullptr)
                .FindControl<Button>(name, "button")
                .gameObject()
                .Path();
        } catch (const CommandError& e) {
            return std::string("error: ") + e.what();
        }
    }
    std::string ObjectPath(std::string_view name) {
        try {
            return ControlResolver(world, shown ? &*shown : nullptr).FindObject(name).Path();
        } catch (const CommandError& e) {
            return std::string("error: ") + e.what();
        }
    }

    // A snapshot: later changes in the world do not renumber it. Only a new capture would.
    std::optional<Screen> shown;
};

TEST_F(Naming, PathsNameObjectsFromASceneRootInactiveOnesToo) {
    EXPECT_EQ(ButtonPath("Canvas/Levels/Level3"), "Canvas/Levels/Level3");
    EXPECT_EQ(ObjectPath("Canvas/Hidden/Back"), "Canvas/Hidden/Back");
    EXPECT_EQ(ObjectPath("Controller"), "Controller");
    EXPECT_THAT(ButtonPath("Canvas/Levels/Level9"), HasSubstr("there is no object \"Canvas/Levels/Level9\""));
    EXPECT_THAT(ButtonPath("Canvas/Levels/Music"), HasSubstr("\"Canvas/Levels/Music\" is not a button"));
}

TEST_F(Naming, NumbersCountTheUsableControlsOfTheScreenLastShown) {
    EXPECT_THAT(ButtonPath("1"), HasSubstr("no screen has been shown yet"));
    shown = Screen::Capture(world);
    // Level2 is not interactable, so it has no number; Music is 2 and is a toggle.
    EXPECT_EQ(ButtonPath("1"), "Canvas/Levels/Level1");
    // The number is resolved first and the kind checked afterwards, so the message can say what
    // control 2 really is; as a plain object the same number is accepted below.
    EXPECT_THAT(ButtonPath("2"), HasSubstr("control 2 is a toggle, not a button"));
    EXPECT_EQ(ButtonPath("3"), "Canvas/Levels/Level3");
    EXPECT_EQ(ObjectPath("2"), "Canvas/Levels/Music");
    EXPECT_EQ(ButtonPath("5"), "Canvas/Levels/Close");
    EXPECT_THAT(ButtonPath("6"), HasSubstr("controls 1 to 5, not 6"));
    EXPECT_THAT(ButtonPath("0"), HasSubstr("controls 1 to 5, not 0"));
    // Twenty digits do not fit in 64 bits. The number must be refused as out of range and shown as
    // typed, not wrapped round to some valid control.
    EXPECT_THAT(ButtonPath("99999999999999999999"), HasSubstr("not 99999999999999999999"));

    // The numbers stay those of the screen shown, whatever happened since.
    world.Find("Canvas/Levels/Level1")->SetActive(false);
    // A new capture would leave Level1 out and make this number 2; the old screen keeps it at 3.
    EXPECT_EQ(ButtonPath("3"), "Canvas/Levels/Level3");
    world.Destroy(*world.Find("Canvas/Levels/Level3"));
    world.Step();
    // A destroyed control's number is reported as gone and does not pass to the next control.
    EXPECT_THAT(ButtonPath("3"), HasSubstr("control 3 of the last screen shown is gone"));
}

TEST_F(Naming, BindingNamesFindTheFirstUsableControlBoundToTheHandler) {
    struct Case {
        std::string_view name;
        std::string_view button;  // or the error's text
    };
    // Without an argument any binding to the handler matches, and the first usable one in tree
    // order wins. With an argument the whole text must be equal: "Canvas/Levels" finds Close,
    // while "Canvas" finds nothing even though it is the start of that argument.
    const Case cases[] = {
        {"=LevelList.LoadLevel", "Canvas/Levels/Level1"},
        {"=LevelList.LoadLevel:3", "Canvas/Levels/Level3"},
        // Bound, but not interactable: refused, and the reason is given.
        {"=LevelList.LoadLevel:2",
         "error: no usable button is bound to \"LevelList.LoadLevel:2\" "
         "(\"Canvas/Levels/Level2\" is, but it is not interactable)"},
        {"=LevelList.LoadLevel:x", "error: no usable button is bound to \"LevelList.LoadLevel:x\""},
        // The toggle bound to Back comes first in tree order, but only buttons count for a tap;
        // the inactive panel's Back never does.
        {"=LevelList.Back", "Canvas/Levels/Back"},
        {"=LevelList.Back:1", "error: no usable button is bound to \"LevelList.Back:1\""},
        {"=GameObject.Deactivate", "Canvas/Levels/Close"},
        {"=GameObject.Deactivate:Canvas/Levels", "Canvas/Levels/Close"},
        {"=GameObject.Deactivate:Canvas",
         "error: no usable button is bound to \"GameObject.Deactivate:Canvas\""},
        {"=Shop.Buy", "error: no usable button is bound to \"Shop.Buy\""},
        {"=LevelList",
         "error: \"=LevelList\" is not a binding name: write =Kind.Handler or =Kind.Handler:argument"},
        {"=.Back", "error: \"=.Back\" is not a binding name: write =Kind.Handler or =Kind.Handler:argument"},
        {"=LevelList.",
         "error: \"=LevelList.\" is not a binding name: write =Kind.Handler or =Kind.Handler:argument"},
    };
    for (const Case& c : cases) EXPECT_EQ(ButtonPath(c.name), c.button) << c.name;
    // Naming an object, any kind of control counts.
    EXPECT_EQ(ObjectPath("=LevelList.Back"), "Canvas/Levels/Music");
}

TEST_F(Naming, BindingNamesFollowWhatIsUsableNow) {
    world.Find("Canvas/Levels/Level1")->GetComponent<Button>()->interactable = false;
    // Level1 has just been switched off and Level2 was never interactable, so the search moves on
    // to Level3.
    EXPECT_EQ(ButtonPath("=LevelList.LoadLevel"), "Canvas/Levels/Level3");
    world.Find("Canvas/Levels")->SetActive(false);
    world.Find("Canvas/Hidden")->SetActive(true);
    // The same name now leads to the other panel's button, since the search looks at what is
    // active at the time of the call. No screen was captured in this test, so bindings do not need
    // one.
    EXPECT_EQ(ButtonPath("=LevelList.Back"), "Canvas/Hidden/Back");
}

TEST(BindingNames, ParseKindHandlerAndAnArgumentThatMayHoldColonsAndDots) {
    // The name is passed without its leading equals sign. The first dot ends the kind and the
    // first colon ends the handler; everything after that belongs to the argument, here
    // "Menus:2.5" with its own colon and dot.
    auto name = ParseBindingName("SceneLoader.Load:Menus:2.5");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->kind, "SceneLoader");
    EXPECT_EQ(name->handler, "Load");
    EXPECT_EQ(name->argument, "Menus:2.5");
    EXPECT_EQ(ParseBindingName("A.B")->argument, std::nullopt);
    // A colon with nothing after it gives an empty argument, which is distinct from no argument at
    // all.
    EXPECT_EQ(ParseBindingName("A.B:")->argument, "");
}

}  // namespace
}  // namespace overmatch
