#pragma once
// A small in-memory menu scene for the host's tests: a level list whose buttons are bound to a
// LevelList controller, a toggle, a button that is not interactable, and an inactive panel
// that a DelayedReveal shows half a second after the scene starts.
//
//   Canvas
//     Title               Text "Levels"
//     Levels
//       Level1            Button "Level 1"  -> LevelList.LoadLevel(1)
//       Level2            Button "Level 2"  -> LevelList.LoadLevel(2), not interactable
//       Music             Toggle "Music"    -> LevelList.Back
//       Level3            Button "Level 3"  -> LevelList.LoadLevel(3)
//       Back              Button "Back"     -> LevelList.Back
//       Close             Button            -> deactivate Canvas/Levels
//     Hidden (inactive)
//       Back              Button "Back"     -> LevelList.Back
//   Controller            LevelList
//   Reveal                DelayedReveal (Canvas/Hidden after 0.5 s)

#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "session/DelayedReveal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace overmatch::test {

struct LevelList : Component {
    static constexpr std::string_view kKindName = "LevelList";
    std::vector<std::string> calls;
    void LoadLevel(int level) { calls.push_back("LoadLevel " + std::to_string(level)); }
    void Back() { calls.push_back("Back"); }
    static void Reflect(Reflector<LevelList>& r) {
        r.Handler("LoadLevel", &LevelList::LoadLevel).Handler("Back", &LevelList::Back);
    }
};

inline GameObject& Labelled(World& w, GameObject& parent, const std::string& name, const std::string& label) {
    GameObject& o = w.CreateDetached(name, &parent);
    if (!label.empty()) w.CreateDetached("Label", &o).AddComponent<Text>().text = label;
    return o;
}

inline BindingList& Bindings(Button& b) { return b.onClick.bindings(); }
inline BindingList& Bindings(Toggle& t) { return t.onValueChanged.bindings(); }

template <typename Control, typename... Argument>
void Bind(Control& control, LevelList& target, const std::string& handler, Argument... argument) {
    auto problem = Bindings(control).Add(
        Binding::Call(target, *target.kind().FindHandler(handler), BindingArgument(argument...)));
    EXPECT_FALSE(problem) << problem.value_or("");
}

inline std::vector<GameObject*> BuildMenuScene(World& w) {
    GameObject& canvas = w.CreateDetached("Canvas");
    w.CreateDetached("Title", &canvas).AddComponent<Text>().text = "Levels";
    GameObject& levels = w.CreateDetached("Levels", &canvas);
    GameObject& controllerObject = w.CreateDetached("Controller");
    auto& controller = controllerObject.AddComponent<LevelList>();

    auto& level1 = Labelled(w, levels, "Level1", "Level 1").AddComponent<Button>();
    Bind(level1, controller, "LoadLevel", 1);
    auto& level2 = Labelled(w, levels, "Level2", "Level 2").AddComponent<Button>();
    Bind(level2, controller, "LoadLevel", 2);
    level2.interactable = false;
    auto& music = Labelled(w, levels, "Music", "Music").AddComponent<Toggle>();
    Bind(music, controller, "Back");
    auto& level3 = Labelled(w, levels, "Level3", "Level 3").AddComponent<Button>();
    Bind(level3, controller, "LoadLevel", 3);
    auto& back = Labelled(w, levels, "Back", "Back").AddComponent<Button>();
    Bind(back, controller, "Back");
    auto& close = Labelled(w, levels, "Close", "").AddComponent<Button>();
    EXPECT_FALSE(close.onClick.bindings().Add(Binding::OnObject(levels, BindingAction::Deactivate)));

    GameObject& hidden = w.CreateDetached("Hidden", &canvas);
    hidden.SetActive(false);
    auto& hiddenBack = Labelled(w, hidden, "Back", "Back").AddComponent<Button>();
    Bind(hiddenBack, controller, "Back");

    GameObject& reveal = w.CreateDetached("Reveal");
    auto& delayed = reveal.AddComponent<DelayedReveal>();
    delayed.target = hidden;
    delayed.delay = 0.5f;
    return {&canvas, &controllerObject, &reveal};
}

// A world with the menu scene loaded and its first frame run.
class MenuWorld : public ::testing::Test {
protected:
    void SetUp() override {
        auto source = std::make_shared<FunctionSceneSource>();
        source->Add("Menu", BuildMenuScene);
        source->Add("Empty", [](World& w) { return std::vector<GameObject*>{&w.CreateDetached("Nothing")}; });
        world.scenes().SetSource(source);
        world.scenes().SetBuildList({"Menu", "Empty"});
        ASSERT_TRUE(world.scenes().LoadNow("Menu"));
        world.Step();
    }

    LevelList& controller() { return *world.Find("Controller")->GetComponent<LevelList>(); }

    World world;
};

}  // namespace overmatch::test
