/*
 * Drives the widgets from both sides, through setters as game code would and through Click and the
 * Player calls as a player would, and checks values, return values and events. Listeners turn each
 * fired event into a line of text in the journal, so one comparison covers both what fired and in
 * which order. Setters leave the journal empty, a player's change writes to it, and a refused
 * action returns false. Each test gets its own World, canvas and journal from the fixture.
 */
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Dropdown.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/InputField.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Owns the code listeners that journal what the widgets fire.
struct Listener : Component {};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Widgets : public ::testing::Test {
protected:
    void Listen(Toggle& t) {
        t.onValueChanged.AddListener(listener, [this](bool v) { Note("toggle", v); });
    }
    void Listen(Slider& s) {
        s.onValueChanged.AddListener(listener, [this](float v) { Note("slider", v); });
    }
    // One player edit can give two lines, changed first and then end; the second comes even when
    // the text is the same.
    void Listen(InputField& f) {
        f.onValueChanged.AddListener(listener, [this](std::string v) { Note("changed", v); });
        f.onEndEdit.AddListener(listener, [this](std::string v) { Note("end", v); });
    }
    void Listen(Dropdown& d) {
        d.onValueChanged.AddListener(listener, [this](int v) { Note("dropdown", v); });
    }
    // Plain braces fix the spellings the tests expect: a bool becomes true or false, and 1.0f
    // becomes 1.
    template <typename V>
    void Note(std::string_view label, const V& v) {
        journal.push_back(fmt::format("{} {}", label, v));
    }

    // Members are initialised in this order, and canvas and listener are built from w, so w has to
    // come first.
    World w;
    GameObject& canvas = w.CreateObject("Canvas");
    Listener& listener = canvas.AddComponent<Listener>();
    std::vector<std::string> journal;
};

TEST_F(Widgets, ButtonClickActsOnlyWhenInteractableEnabledAndActive) {
    struct Case {
        const char* what;
        bool interactable, enabled, active, parentActive, acts;
    };
    // Each unusable row turns off one condition alone, which shows that any one of them is enough
    // to refuse the click.
    const Case cases[] = {
        {"usable", true, true, true, true, true},
        {"not interactable", false, true, true, true, false},
        {"component disabled", true, false, true, true, false},
        {"object inactive", true, true, false, true, false},
        {"parent inactive", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        auto& panel = w.CreateObject("Panel");
        auto& button = w.CreateObject("Button", &panel).AddComponent<Button>();
        int clicks = 0;
        button.onClick.AddListener(listener, [&] { ++clicks; });
        button.interactable = c.interactable;
        button.SetEnabled(c.enabled);
        button.gameObject().SetActive(c.active);
        panel.SetActive(c.parentActive);
        EXPECT_EQ(button.Click(), c.acts) << c.what;
        EXPECT_EQ(clicks, c.acts ? 1 : 0) << c.what;
    }
}

TEST_F(Widgets, CodeWritesAreSilentAndPlayerChangesFire) {
    auto& toggle = canvas.AddComponent<Toggle>();
    auto& slider = canvas.AddComponent<Slider>();
    auto& input = canvas.AddComponent<InputField>();
    auto& dropdown = canvas.AddComponent<Dropdown>();
    dropdown.SetOptions({"Easy", "Hard"});
    Listen(toggle);
    Listen(slider);
    Listen(input);
    Listen(dropdown);

    // Each value differs from the widget's starting value, so an empty journal means that setters
    // do not fire, not that nothing changed.
    toggle.SetIsOn(true);
    slider.SetValue(0.5f);
    input.SetText("Ali");
    dropdown.SetValue(1);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(input.text(), "Ali");
    EXPECT_EQ(dropdown.value(), 1);

    // The same value again changes nothing, so only editing's end is reported.
    EXPECT_TRUE(toggle.PlayerSet(true));
    // The calls still return true: an unchanged value is accepted, not refused.
    EXPECT_TRUE(slider.PlayerSetValue(0.5f));
    EXPECT_TRUE(input.PlayerType("Ali"));
    EXPECT_TRUE(dropdown.PlayerChoose(1));
    EXPECT_THAT(journal, ElementsAre("end Ali"));

    journal.clear();
    toggle.PlayerToggle();
    slider.PlayerSetValue(0.75f);
    input.PlayerType("Omar");
    dropdown.PlayerChoose(0);
    EXPECT_THAT(journal,
                ElementsAre("toggle false", "slider 0.75", "changed Omar", "end Omar", "dropdown 0"));
}

TEST_F(Widgets, PlayerActionsAreRefusedWhileAControlIsNotUsable) {
    auto& panel = w.CreateObject("Panel", &canvas);
    auto& toggle = panel.AddComponent<Toggle>();
    auto& slider = panel.AddComponent<Slider>();
    auto& input = panel.AddComponent<InputField>();
    auto& dropdown = panel.AddComponent<Dropdown>();
    dropdown.SetOptions({"Easy", "Hard"});
    Listen(toggle);
    Listen(slider);
    Listen(input);
    Listen(dropdown);
    // Braced lists are evaluated left to right, so the four actions run in this order and the
    // journal check at the end can be exact.
    auto act = [&] {
        return std::vector<bool>{toggle.PlayerSet(true), slider.PlayerSetValue(1.0f), input.PlayerType("x"),
                                 dropdown.PlayerChoose(1)};
    };
    const std::vector<Control*> controls{&toggle, &slider, &input, &dropdown};

    for (Control* c : controls) c->interactable = false;
    EXPECT_THAT(act(), ElementsAre(false, false, false, false));
    for (Control* c : controls) c->interactable = true;
    panel.SetActive(false);
    EXPECT_THAT(act(), ElementsAre(false, false, false, false));
    // Two rounds of refused actions must leave no event and no changed value; even the text
    // field's end is held back.
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(slider.value(), 0.0f);
    EXPECT_EQ(input.text(), "");
    EXPECT_EQ(dropdown.value(), 0);

    panel.SetActive(true);
    // The same actions succeed once the panel is active, so it was the state and not the arguments
    // that refused them.
    EXPECT_THAT(act(), ElementsAre(true, true, true, true));
    EXPECT_THAT(journal, ElementsAre("toggle true", "slider 1", "changed x", "end x", "dropdown 1"));
}

// Canvas: Back, Dialog (covering) with Ok and a covering Inner with Yes, Offer (covering) with
// Watch; then a later root, Level, with MoveUp and a Sound toggle, as a level places its own.
TEST_F(Widgets, ACoveringPanelLeavesOnlyTheControlsInsideTheOneOnTopUsable) {
    auto& back = w.CreateObject("Back", &canvas).AddComponent<Button>();
    auto& dialog = w.CreateObject("Dialog", &canvas);
    auto& dialogBlocker = dialog.AddComponent<ScreenBlocker>();
    auto& ok = w.CreateObject("Ok", &dialog).AddComponent<Button>();
    auto& inner = w.CreateObject("Inner", &dialog);
    inner.AddComponent<ScreenBlocker>();
    auto& yes = w.CreateObject("Yes", &inner).AddComponent<Button>();
    auto& offer = w.CreateObject("Offer", &canvas);
    offer.AddComponent<ScreenBlocker>();
    auto& watch = w.CreateObject("Watch", &offer).AddComponent<Button>();
    auto& level = w.CreateObject("Level");
    auto& moveUp = w.CreateObject("MoveUp", &level).AddComponent<Button>();
    auto& sound = w.CreateObject("Sound", &level).AddComponent<Toggle>();
    // This order is the column order of coveredBy, and the lookup of index 4 further down depends
    // on it.
    const std::vector<Control*> controls{&back, &ok, &yes, &watch, &moveUp, &sound};
    int clicks = 0;
    for (Button* b : {&back, &ok, &yes, &watch, &moveUp}) b->onClick.AddListener(listener, [&] { ++clicks; });

    struct Case {
        const char* what;
        bool dialog, dialogBlocks, inner, offer;
        // The covering panel of each of Back, Ok, Yes, Watch, MoveUp, Sound ("" for none).
        std::vector<std::string> coveredBy;
    };
    const std::string d = "Canvas/Dialog", i = "Canvas/Dialog/Inner", o = "Canvas/Offer";
    // With the dialog up, Ok and Yes are inside it and stay free, while Back, Watch and even the
    // controls under the separate Level root are covered. With several panels up, only the top
    // one's contents stay free: Inner covers Ok although Ok belongs to its parent. In the inactive
    // row Inner's own flag is on but its parent is off, so Offer alone counts.
    const Case cases[] = {
        {"nothing up", false, true, false, false, {"", "", "", "", "", ""}},
        {"the dialog", true, true, false, false, {d, "", "", d, d, d}},
        {"a later panel lies over an earlier one", true, true, false, true, {o, o, o, "", o, o}},
        {"a nested panel lies over its parent", true, true, true, false, {i, i, "", i, i, i}},
        {"an inactive panel covers nothing", false, true, true, true, {o, o, o, "", o, o}},
        {"a disabled blocker covers nothing", true, false, false, false, {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        dialog.SetActive(c.dialog);
        dialogBlocker.SetEnabled(c.dialogBlocks);
        inner.SetActive(c.inner);
        offer.SetActive(c.offer);
        for (std::size_t k = 0; k < controls.size(); ++k) {
            // Null means that nothing covers the control, written as the empty string in the
            // table. The control's own activity plays no part: Yes counts as uncovered under the
            // dialog even while Inner is inactive.
            const GameObject* cover = controls[k]->CoveredBy();
            EXPECT_EQ(cover ? cover->Path() : "", c.coveredBy[k])
                << c.what << ": " << controls[k]->gameObject().Path();
        }
        // A covered control refuses a player's action; one of the panel on top takes it.
        clicks = 0;
        // MoveUp and Sound have the same entry in every row, so one flag serves for both.
        const bool moveUpFree = c.coveredBy[4].empty();
        EXPECT_EQ(moveUp.Click(), moveUpFree) << c.what;
        EXPECT_EQ(sound.PlayerSet(!sound.isOn()), moveUpFree) << c.what;
        EXPECT_EQ(clicks, moveUpFree ? 1 : 0) << c.what;
        if (c.offer) {
            EXPECT_TRUE(watch.Click()) << c.what;
            // Ok is refused in both rows with the offer up; in the second of them its dialog is
            // inactive as well.
            EXPECT_FALSE(ok.Click()) << c.what;
        }
    }
}

TEST_F(Widgets, SliderValueStaysWithinItsRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // With whole numbers 59.6 rounds to 60 and 59.4 to 59. Values out of range go to the nearer
    // bound, NaN goes to the minimum, and with 5 as minimum and 1 as maximum a value of 3 becomes
    // 5.
    const Case cases[] = {
        {0, 100, false, 59.6f, 59.6f}, {0, 100, true, 59.6f, 60.0f},    {0, 100, true, 59.4f, 59.0f},
        {0, 100, false, -3.0f, 0.0f},  {0, 100, false, 250.0f, 100.0f}, {10, 20, false, kNaN, 10.0f},
        {-1, 1, false, 0.25f, 0.25f},  {5, 1, false, 3.0f, 5.0f},  // a minimum above the maximum wins
    };
    for (const Case& c : cases) {
        auto& slider = w.CreateObject("Slider").AddComponent<Slider>();
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(c.whole);
        // The value is set last because SetValue limits it to the range and rounding in force at
        // that moment.
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.expected)
            << c.min << ".." << c.max << " whole " << c.whole << " set " << c.set;
    }
}

TEST_F(Widgets, MovingASliderBoundBringsTheValueIntoRangeSilently) {
    auto& slider = canvas.AddComponent<Slider>();
    Listen(slider);
    slider.SetMaxValue(100.0f);
    slider.SetValue(59.6f);
    slider.SetMinValue(10.0f);
    EXPECT_EQ(slider.value(), 59.6f);
    slider.SetMaxValue(50.0f);
    EXPECT_EQ(slider.value(), 50.0f);
    // Widening the range again does not bring the old 59.6 back; the limited value has replaced
    // it.
    slider.SetMaxValue(100.0f);
    EXPECT_EQ(slider.value(), 50.0f);
    slider.SetMinValue(70.0f);
    EXPECT_EQ(slider.value(), 70.0f);
    slider.SetValue(80.4f);
    slider.SetWholeNumbers(true);
    EXPECT_EQ(slider.value(), 80.0f);
    EXPECT_THAT(journal, IsEmpty());

    // A move the range turns into the current value changes nothing.
    EXPECT_TRUE(slider.PlayerSetValue(200.0f));
    EXPECT_TRUE(slider.PlayerSetValue(150.0f));
    EXPECT_FALSE(slider.PlayerSetValue(kNaN));
    // 200 became 100 and fired. 150 also became 100, already the value, so it was accepted without
    // an event. NaN from a player is refused and logged, whereas SetValue turns it into the
    // minimum.
    EXPECT_THAT(journal, ElementsAre("slider 100"));
    EXPECT_TRUE(w.log().Contains("not a number"));
}

TEST_F(Widgets, DropdownIgnoresIndexesOutsideItsOptions) {
    auto& dropdown = canvas.AddComponent<Dropdown>();
    Listen(dropdown);
    dropdown.SetOptions({"English", "العربية", "Français"});
    dropdown.SetValue(2);

    // With three options the valid indexes are 0 to 2. Anything else, from player or code, is
    // logged and leaves the selection and its caption alone.
    EXPECT_FALSE(dropdown.PlayerChoose(3));
    EXPECT_FALSE(dropdown.PlayerChoose(-1));
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.captionText(), "Français");
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_TRUE(w.log().Contains("drop-down 'Canvas': option 3 does not exist (3 options)"));
    EXPECT_TRUE(w.log().Contains("option -1 does not exist"));
    EXPECT_TRUE(w.log().Contains("option 7 does not exist"));

    // Losing the selected index 2 moves the selection to the last option left, 1. An empty list
    // falls back to 0 with no caption, and even index 0 is then refused.
    dropdown.SetOptions({"English", "العربية"});
    EXPECT_EQ(dropdown.value(), 1);
    dropdown.SetOptions({});
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.captionText(), "");
    EXPECT_FALSE(dropdown.PlayerChoose(0));
}

TEST_F(Widgets, InputFieldLimitCountsCharactersNotBytes) {
    auto& input = canvas.AddComponent<InputField>();
    Listen(input);
    input.SetCharacterLimit(3);
    // Each Arabic letter takes two bytes in UTF-8 and each emoji four, so a limit of 3 bytes would
    // cut inside a character. Typing past the limit is cut rather than refused, and the events
    // carry the cut text.
    input.PlayerType("مرحبا");
    EXPECT_EQ(input.text(), "مرح");
    input.SetText("😀😀😀😀");
    EXPECT_EQ(input.text(), "😀😀😀");
    // A lower limit also shortens text already in the field, and 0 means no limit.
    input.SetCharacterLimit(1);
    EXPECT_EQ(input.text(), "😀");
    input.SetCharacterLimit(0);
    input.SetText("no limit at all");
    EXPECT_EQ(input.text(), "no limit at all");
    EXPECT_THAT(journal, ElementsAre("changed مرح", "end مرح"));
}

TEST_F(Widgets, ImageFillAmountStaysWithinZeroAndOne) {
    const std::pair<float, float> cases[] = {
        {0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {kNaN, 0.0f}, {1.0f, 1.0f}};
    auto& image = canvas.AddComponent<Image>();
    for (auto [set, expected] : cases) {
        image.SetFillAmount(set);
        EXPECT_EQ(image.fillAmount(), expected) << set;
    }
}

TEST_F(Widgets, CopyKeepsEveryAuthoredValue) {
    auto& original = w.CreateObject("Settings");
    auto& text = original.AddComponent<Text>();
    text.text = "Volume";
    text.color = {1, 0, 0, 1};
    auto& image = original.AddComponent<Image>();
    image.sprite = "bar";
    image.color = {0, 1, 0, 0.5f};
    image.SetFillAmount(0.3f);
    original.AddComponent<Button>().interactable = false;
    original.AddComponent<Toggle>().SetIsOn(true);
    auto& slider = original.AddComponent<Slider>();
    // The range comes before the value: SetValue limits to the maximum in force, and raising it
    // later would not restore a value already cut.
    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(7.0f);
    auto& input = original.AddComponent<InputField>();
    input.SetCharacterLimit(8);
    input.SetText("player");
    auto& dropdown = original.AddComponent<Dropdown>();
    // Options also come before the value, since index 1 is rejected while the list is empty.
    dropdown.SetOptions({"Low", "High"});
    dropdown.SetValue(1);

    GameObject& copy = w.Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Text>()->text, "Volume");
    EXPECT_EQ(copy.GetComponent<Text>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(copy.GetComponent<Image>()->sprite, "bar");
    EXPECT_EQ(copy.GetComponent<Image>()->color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(copy.GetComponent<Image>()->fillAmount(), 0.3f);
    // A new button is interactable and a new toggle is off, so this result and the next show that
    // the values were really copied.
    EXPECT_FALSE(copy.GetComponent<Button>()->interactable);
    EXPECT_TRUE(copy.GetComponent<Toggle>()->isOn());
    auto* s = copy.GetComponent<Slider>();
    EXPECT_EQ(s->maxValue(), 10.0f);
    EXPECT_TRUE(s->wholeNumbers());
    EXPECT_EQ(s->value(), 7.0f);
    EXPECT_EQ(copy.GetComponent<InputField>()->characterLimit(), 8);
    EXPECT_EQ(copy.GetComponent<InputField>()->text(), "player");
    EXPECT_THAT(copy.GetComponent<Dropdown>()->options(), ElementsAre("Low", "High"));
    EXPECT_EQ(copy.GetComponent<Dropdown>()->value(), 1);
}

}  // namespace
}  // namespace overmatch
