/*
 * Tests widget events, which call two sorts of receivers: bindings, stored as data with a target
 * and a handler or object action, and listeners added in code. A binding is checked when it is
 * added, and a click or value change then runs the bindings first and the code listeners after
 * them. Receiver offers a handler for each kind of argument and writes its calls to a journal. The
 * tests cover destroyed targets, refused bindings, changes during an invocation, and what a copied
 * object keeps.
 */
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Toggle.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Journal = std::vector<std::string>;

// A component with one handler of each argument kind; each call is written to the journal.
struct Receiver : Component {
    static constexpr std::string_view kKindName = "Receiver";
    // Not reflected, so it has to be set by hand on a copy as well; the handlers write through it
    // unchecked.
    Journal* journal = nullptr;

    void OkButton() { journal->push_back("OkButton"); }
    void LoadLevel(int level) { journal->push_back(fmt::format("LoadLevel {}", level)); }
    void SetVolume(float volume) { journal->push_back(fmt::format("SetVolume {}", volume)); }
    void SetMusic(bool on) { journal->push_back(fmt::format("SetMusic {}", on)); }
    void Rename(const std::string& name) { journal->push_back("Rename " + name); }
    void Show(GameObject* o) { journal->push_back("Show " + (o ? o->name() : std::string("null"))); }

    // The names given here are what Handler looks up and what a binding reports as its handler.
    static void Reflect(Reflector<Receiver>& r) {
        r.Handler("OkButton", &Receiver::OkButton)
            .Handler("LoadLevel", &Receiver::LoadLevel)
            .Handler("SetVolume", &Receiver::SetVolume)
            .Handler("SetMusic", &Receiver::SetMusic)
            .Handler("Rename", &Receiver::Rename)
            .Handler("Show", &Receiver::Show);
    }
};

// The result of the lookup is used without a check, so the name must be one that Receiver
// registers.
const HandlerInfo& Handler(std::string_view name) { return *KindOf<Receiver>().FindHandler(name); }

class Events : public ::testing::Test {
protected:
    Receiver& AddReceiver(GameObject& o) {
        auto& r = o.AddComponent<Receiver>();
        r.journal = &journal;
        return r;
    }
    // Takes events without a value; bindings on value events are added directly in the tests. A
    // failed assertion here ends this helper, not the calling test.
    void Bind(Event<>& event, Binding binding) {
        auto error = event.bindings().Add(std::move(binding));
        ASSERT_FALSE(error) << *error;
    }

    Journal journal;
    World w;
    GameObject& canvas = w.CreateObject("Canvas");
    Button& button = canvas.AddComponent<Button>();
    // Uses the world and the journal while being initialised, so both must be declared before it.
    Receiver& manager = AddReceiver(w.CreateObject("GameStateManager"));
};

TEST_F(Events, ListenerOwnedByDestroyedComponentIsNotCalled) {
    auto& gone = AddReceiver(w.CreateObject("Gone"));
    button.onClick.AddListener(gone, [&] { journal.push_back("gone"); });
    button.onClick.AddListener(manager, [&] { journal.push_back("kept"); });
    w.Destroy(gone.gameObject());
    w.Step();
    ASSERT_TRUE(button.Click());
    EXPECT_THAT(journal, ElementsAre("kept"));
    EXPECT_EQ(button.onClick.listenerCount(), 1u);
}

TEST_F(Events, HandlerBindingPassesItsStoredArgumentAndNamesItself) {
    Bind(button.onClick, Binding::Call(manager, Handler("LoadLevel"), 2));
    ASSERT_TRUE(button.Click());
    EXPECT_THAT(journal, ElementsAre("LoadLevel 2"));

    // The reference points into the button's own list and is read again after the target is gone.
    // No binding is added in between that could move it.
    const Binding& b = button.onClick.bindings().bindings().at(0);
    EXPECT_EQ(b.targetKindName(), "Receiver");
    EXPECT_EQ(b.handlerName(), "LoadLevel");
    EXPECT_EQ(b.argument, BindingArgument(2));
    // Still named after its target is gone, and no longer called.
    w.Destroy(manager.gameObject());
    w.Step();
    EXPECT_EQ(b.targetKindName(), "Receiver");
    // The click itself still succeeds; the binding is skipped because its target is gone, so the
    // journal stays at one entry.
    ASSERT_TRUE(button.Click());
    EXPECT_THAT(journal, ElementsAre("LoadLevel 2"));
}

TEST_F(Events, BindingsRunInFileOrderThenCodeListenersInOrderAdded) {
    button.onClick.AddListener(manager, [&] { journal.push_back("code 1"); });
    Bind(button.onClick, Binding::Call(manager, Handler("OkButton")));
    button.onClick.AddListener(manager, [&] { journal.push_back("code 2"); });
    Bind(button.onClick, Binding::Call(manager, Handler("Rename"), std::string("Ali")));
    button.Click();
    // Added in turn, the four would run as code 1, OkButton, code 2, Rename. Bindings go first
    // instead, and each group keeps its own order.
    EXPECT_THAT(journal, ElementsAre("OkButton", "Rename Ali", "code 1", "code 2"));

    journal.clear();
    // Clears the listeners added in code; bindings are not affected.
    button.onClick.RemoveAllListeners();
    button.Click();
    EXPECT_THAT(journal, ElementsAre("OkButton", "Rename Ali"));
}

TEST_F(Events, ObjectActionsSetTheTargetsOwnActiveFlag) {
    struct Case {
        BindingAction action;
        bool activeBefore;
        bool activeAfter;
    };
    const Case cases[] = {
        {BindingAction::Activate, false, true},     {BindingAction::Activate, true, true},
        {BindingAction::Deactivate, true, false},   {BindingAction::Deactivate, false, false},
        {BindingAction::ToggleActive, true, false}, {BindingAction::ToggleActive, false, true},
    };
    for (const Case& c : cases) {
        // A new panel and button for each case, since a button keeps its bindings and earlier
        // actions would run again.
        auto& panel = w.CreateObject("Panel");
        panel.SetActive(c.activeBefore);
        auto& b = w.CreateObject("Button").AddComponent<Button>();
        Bind(b.onClick, Binding::OnObject(panel, c.action));
        b.Click();
        EXPECT_EQ(panel.activeSelf(), c.activeAfter) << b.onClick.bindings().bindings()[0].handlerName();
        EXPECT_EQ(b.onClick.bindings().bindings()[0].targetKindName(), "GameObject");
    }
}

TEST_F(Events, DynamicBindingsReceiveTheEventsValue) {
    auto& slider = canvas.AddComponent<Slider>();
    ASSERT_FALSE(
        slider.onValueChanged.bindings().Add(Binding::CallWithEventValue(manager, Handler("SetVolume"))));
    auto& toggle = canvas.AddComponent<Toggle>();
    ASSERT_FALSE(
        toggle.onValueChanged.bindings().Add(Binding::CallWithEventValue(manager, Handler("SetMusic"))));
    // A stored argument on a value event still wins for a static binding.
    ASSERT_FALSE(toggle.onValueChanged.bindings().Add(Binding::Call(manager, Handler("LoadLevel"), 7)));

    slider.PlayerSetValue(0.25f);
    toggle.PlayerSet(true);
    toggle.PlayerSet(false);
    // SetMusic receives the new value at each change, while LoadLevel gets its stored 7 both
    // times.
    EXPECT_THAT(journal, ElementsAre("SetVolume 0.25", "SetMusic true", "LoadLevel 7", "SetMusic false",
                                     "LoadLevel 7"));
}

TEST_F(Events, ObjectArgumentReadsAsNullOnceItsObjectIsDestroyed) {
    auto& panel = w.CreateObject("Panel");
    // The argument is held as a reference that notices destruction, so the second click passes
    // null and not a pointer to a freed object.
    Bind(button.onClick, Binding::Call(manager, Handler("Show"), Ref<Object>(&panel)));
    button.Click();
    w.Destroy(panel);
    w.Step();
    button.Click();
    EXPECT_THAT(journal, ElementsAre("Show Panel", "Show null"));
}

TEST_F(Events, AddRefusesBindingsThatDoNotFitTheTargetOrTheEvent) {
    auto& other = w.CreateObject("Other").AddComponent<Button>();
    auto& slider = canvas.AddComponent<Slider>();
    // The handler belongs to Receiver but the target is a Button, so the kinds do not match.
    Binding foreignHandler = Binding::Call(other, Handler("OkButton"));
    Binding onObject = Binding::Call(manager, Handler("OkButton"));
    // The factory makes a binding that fits; replacing one member afterwards gives a combination
    // the factory call does not. The next bindings are built the same way.
    onObject.target = Ref<Object>(&manager.gameObject());
    Binding actionOnComponent = Binding::OnObject(canvas, BindingAction::Activate);
    actionOnComponent.target = Ref<Object>(&manager);
    Binding noTarget = Binding::Call(manager, Handler("OkButton"));
    noTarget.target.Reset();
    Binding noHandler = Binding::Call(manager, Handler("OkButton"));
    noHandler.handler = nullptr;
    struct Case {
        const char* what;
        // A reference to the event's real list, so that the checks after the loop can tell whether
        // a refused binding was stored anyway.
        BindingList& list;
        Binding binding;
        const char* error;
    };
    // Argument types must match as they are: the string "2" is not read as an int, and a float
    // event value is not cut down to one.
    Case cases[] = {
        {"handler of another kind", button.onClick.bindings(), foreignHandler, "not a handler of Button"},
        {"handler on an object", button.onClick.bindings(), onObject, "must target a component"},
        {"object action on a component", button.onClick.bindings(), actionOnComponent,
         "must target an object"},
        {"no target", button.onClick.bindings(), noTarget, "no target"},
        {"no handler", button.onClick.bindings(), noHandler, "names no handler"},
        {"string for an int", button.onClick.bindings(),
         Binding::Call(manager, Handler("LoadLevel"), std::string("2")),
         "Receiver.LoadLevel takes an int, the binding gives a string"},
        {"missing argument", button.onClick.bindings(), Binding::Call(manager, Handler("LoadLevel")),
         "takes an int, the binding gives no argument"},
        {"argument for none", button.onClick.bindings(), Binding::Call(manager, Handler("OkButton"), 1),
         "takes no argument"},
        {"value of an event without one", button.onClick.bindings(),
         Binding::CallWithEventValue(manager, Handler("LoadLevel")), "carries no value"},
        {"float value into an int", slider.onValueChanged.bindings(),
         Binding::CallWithEventValue(manager, Handler("LoadLevel")),
         "takes an int, the event passes a float"},
    };
    for (Case& c : cases) {
        auto error = c.list.Add(c.binding);
        // Ends the test if the binding was accepted, because there would be no message to read in
        // the next line.
        ASSERT_TRUE(error) << c.what;
        EXPECT_THAT(*error, HasSubstr(c.error)) << c.what;
    }
    EXPECT_TRUE(button.onClick.bindings().empty());
    EXPECT_TRUE(slider.onValueChanged.bindings().empty());
}

TEST_F(Events, InvokeWalksTheListenersPresentWhenItBegan) {
    Connection second;
    // On each click this listener disconnects the second one and adds both a listener and a
    // binding, so the event changes while it is being invoked.
    button.onClick.AddListener(manager, [&] {
        journal.push_back("first");
        second.Disconnect();
        button.onClick.AddListener(manager, [&] { journal.push_back("added"); });
        Bind(button.onClick, Binding::Call(manager, Handler("OkButton")));
    });
    second = button.onClick.AddListener(manager, [&] { journal.push_back("second"); });
    button.Click();
    // The second listener is cut off before its turn, and the two newcomers wait for the next
    // click.
    EXPECT_THAT(journal, ElementsAre("first"));
    journal.clear();
    button.Click();
    // The new binding runs first, as bindings do. This click adds another listener and binding as
    // well, and again neither is called yet.
    EXPECT_THAT(journal, ElementsAre("OkButton", "first", "added"));
}

TEST_F(Events, CopyKeepsBindingsPointedIntoTheCopyButNotCodeListeners) {
    auto& original = w.CreateObject("Dialog");
    auto& ok = w.CreateObject("Ok", &original).AddComponent<Button>();
    auto& local = AddReceiver(original);
    // Three targets are tried: a component in the dialog, one outside it, and the dialog itself.
    // The first and last must move to the copy, the second must stay.
    Bind(ok.onClick, Binding::Call(local, Handler("Rename"), std::string("local")));
    Bind(ok.onClick, Binding::Call(manager, Handler("Rename"), std::string("outside")));
    Bind(ok.onClick, Binding::OnObject(original, BindingAction::Deactivate));
    ok.onClick.AddListener(manager, [&] { journal.push_back("listener"); });

    GameObject& copy = w.Instantiate(original);
    auto* copiedOk = copy.GetComponentInChildren<Button>();
    auto* copiedLocal = copy.GetComponent<Receiver>();
    ASSERT_TRUE(copiedOk && copiedLocal);
    Journal copied;
    // A separate journal shows which of the two receivers was called: the copied one writes here,
    // the original would write to the fixture's journal.
    copiedLocal->journal = &copied;
    copiedOk->Click();
    EXPECT_THAT(copied, ElementsAre("Rename local"));
    // The outside binding still reaches the manager, and the missing "listener" entry shows that
    // code listeners were not copied.
    EXPECT_THAT(journal, ElementsAre("Rename outside"));
    // The copied button switches off the copied dialog, not the one it was made from.
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(original.activeSelf());
}

}  // namespace
}  // namespace overmatch
