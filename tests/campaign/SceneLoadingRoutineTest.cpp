// The loading bar of a progressive scene load: the fill and the whole percentage follow the
// load's single-precision progress, exactly 0.9 shows full, and the new scene takes over.

#include "campaign/SceneLoadingRoutine.h"

#include "LevelScene.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// A screen that loads through the routine, as the menu screens and the start-up screen do.
class LoadingScreen : public Component {
public:
    SceneLoadingRoutine::Display display;
    // The routine sets this through the reference it is given, before Load returns, so a test can
    // check the operation without stepping a frame.
    std::shared_ptr<AsyncOperation> ao;

    void Load(const std::string& scene, SceneLoadingRoutine::Style style) {
        StartCoroutine(SceneLoadingRoutine::Start(world(), scene, display, ao, style));
    }
    void Load(int buildIndex, SceneLoadingRoutine::Style style) {
        StartCoroutine(SceneLoadingRoutine::Start(world(), buildIndex, display, ao, style));
    }
};

class SceneLoadingRoutineTest : public ::testing::Test {
protected:
    World world;
    LoadingScreen* screen = nullptr;

    void SetUp() override {
        auto source = std::make_shared<FunctionSceneSource>();
        // Runs again each time the scene is loaded and points screen at the new component. Once
        // another scene has taken over, screen must not be used until this has run again.
        source->Add("Screen", [this](World& w) {
            GameObject& root = w.CreateDetached("Screen");
            screen = &root.AddComponent<LoadingScreen>();
            GameObject& panel = w.CreateDetached("Loading", &root);
            panel.SetActive(false);
            screen->display.panel = &panel;
            screen->display.bar = &w.CreateDetached("Bar", &panel).AddComponent<Image>();
            screen->display.text = &w.CreateDetached("Percent", &panel).AddComponent<Text>();
            // A leftover text, so the test can tell that the routine writes the starting
            // percentage itself.
            screen->display.text->text = "old";
            return std::vector<GameObject*>{&root};
        });
        source->Add("Menus",
                    [](World& w) { return std::vector<GameObject*>{&w.CreateDetached("MenusRoot")}; });
        world.scenes().SetSource(source);
        // Sets the build indices: Menus is 0, which the cases that load by index rely on, and
        // Screen is 1.
        world.scenes().SetBuildList({"Menus", "Screen"});
        world.scenes().LoadNow("Screen");
        world.Step();
        // Set once the screen is up, so these steps apply to the loads under test: one value per
        // frame, ending with the 0.9 that counts as full.
        world.scenes().SetProgressSteps({0.45f, 0.899f, 0.9f});
    }

    std::pair<float, std::string> Shown() {
        return {screen->display.bar->fillAmount(), screen->display.text->text};
    }
};

TEST_F(SceneLoadingRoutineTest, TheBarFollowsTheProgressInSinglePrecisionAndShowsFullAtNinetyPercent) {
    using Style = SceneLoadingRoutine::Style;
    struct Case {
        const char* name;
        Style style;
        bool byIndex;
        const char* sign;
        bool showsPanel;
    };
    for (const Case& c : {Case{"a screen, by name", Style::Screen, false, "%", true},
                          Case{"a screen, by build index", Style::Screen, true, "%", true},
                          Case{"the start-up screen", Style::StartUp, true, " %", false}}) {
        SCOPED_TRACE(c.name);
        // The case before ended in Menus, so each one loads a new screen, with its panel hidden
        // and its text "old" again.
        world.scenes().LoadNow("Screen");
        world.Step();
        if (c.byIndex) {
            screen->Load(0, c.style);
        } else {
            screen->Load("Menus", c.style);
        }
        ASSERT_NE(screen->ao, nullptr);
        // The start-up style leaves the panel as it was, which is inactive here.
        EXPECT_EQ(screen->display.panel->activeSelf(), c.showsPanel);
        const std::string sign = c.sign;
        // No frame has run since Load, so the zero is written as the routine starts.
        EXPECT_THAT(Shown(), Pair(0.0f, "0" + sign));
        std::vector<std::pair<float, std::string>> frames;
        while (world.Find("Screen")) {
            world.Step();
            // The step may have switched the scene and destroyed the screen, so it is looked up
            // again before its widgets are read.
            if (world.Find("Screen")) frames.push_back(Shown());
        }
        // The percentage is cut off, not rounded: 0.899 gives 89. Single precision matters for
        // 0.45: the stored value is slightly below it, and times 100 it rounds to 45 as a float,
        // while in double precision it would stay just under and be cut to 44.
        EXPECT_THAT(frames, ElementsAre(Pair(0.45f, "45" + sign), Pair(0.899f, "89" + sign),
                                        Pair(1.0f, "100" + sign)));
        EXPECT_EQ(world.scenes().activeSceneName(), "Menus");
    }
}

TEST_F(SceneLoadingRoutineTest, AnUnknownSceneEndsTheRoutineAndSwitchesNothing) {
    screen->Load("Nowhere", SceneLoadingRoutine::Style::Screen);
    world.Step(5);
    // A failed load is done as well, so waiting for isDone alone cannot tell it from a finished
    // one; succeeded makes the difference.
    EXPECT_TRUE(screen->ao->isDone());
    EXPECT_FALSE(screen->ao->succeeded());
    EXPECT_EQ(world.scenes().activeSceneName(), "Screen");
    EXPECT_FALSE(screen->display.panel->activeSelf()) << "the panel came down again: the screen stays usable";
}

class LevelSceneLoading : public test::LevelSceneTest {};

TEST_F(LevelSceneLoading, TheLevelControllerLoadsThroughItsLoadingPanel) {
    StartLevel();
    // Set after StartLevel, which loads a scene of its own, so that the steps serve the load
    // below.
    world.scenes().SetProgressSteps({0.45f, 0.9f});
    gsm().LoadTheLevel("Menus");
    EXPECT_TRUE(Active("Canvas/Loading"));
    world.Step();
    EXPECT_EQ(Object("Canvas/Loading/Bar").GetComponent<Image>()->fillAmount(), 0.45f);
    EXPECT_EQ(TextOf("Canvas/Loading/Percent"), "45%");
    // Leaves frames for the last step, 0.9, and for the switch to the new scene.
    world.Step(3);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menus");
}

}  // namespace
}  // namespace overmatch
