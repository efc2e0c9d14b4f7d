/*
 * Takes a snapshot of what is active in the world and prints it as text or JSON. Capture walks the
 * object tree once, describes enabled controls and the texts outside them, and files each item
 * under its parent's path. Usable controls also go into a list of refs, and a control's place in
 * that list is the number its item shows and ControlNumber looks up. ToText and ToJson read only
 * the stored items, so both show the moment of capture, while ControlNumber, ControlWord and
 * WhyNotUsable deal with live controls.
 */
#include "terminal/Screen.h"

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Dropdown.h"
#include "platform/engine/widgets/InputField.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "terminal/TerminalText.h"
#include "terminal/TreeOrder.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

// A disabled control does not count, here as in Capture: texts under it become labels of an
// enabled control above it, or plain texts when there is none.
bool HasControl(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (dynamic_cast<const Control*>(c.get()) && c->enabled()) return true;
    }
    return false;
}

// Whether the object is active is left to the callers: Capture tests it before describing
// anything, CollectLabels tests each child before going down.
void AddTexts(const GameObject& object, std::vector<std::string>& out) {
    for (const Text* text : object.GetComponents<Text>()) {
        if (text->enabled() && !text->text.empty()) out.push_back(text->text);
    }
}

// A control's labels: its own texts and those below it, except those of controls nested in it.
void CollectLabels(const GameObject& object, std::vector<std::string>& out) {
    AddTexts(object, out);
    for (Transform* child : object.transform().children()) {
        const GameObject& o = child->gameObject();
        // A nested control cuts off its whole subtree, so a text two levels below it does not
        // reach the outer control either.
        if (o.activeInHierarchy() && !HasControl(o)) CollectLabels(o, out);
    }
}

ScreenItem DescribeControl(const Control& control) {
    ScreenItem item;
    item.path = control.gameObject().Path();
    CollectLabels(control.gameObject(), item.texts);
    if (auto* toggle = dynamic_cast<const Toggle*>(&control)) {
        item.kind = ScreenItemKind::Toggle;
        item.isOn = toggle->isOn();
    } else if (auto* slider = dynamic_cast<const Slider*>(&control)) {
        item.kind = ScreenItemKind::Slider;
        item.value = slider->value();
        item.minValue = slider->minValue();
        item.maxValue = slider->maxValue();
    } else if (auto* input = dynamic_cast<const InputField*>(&control)) {
        item.kind = ScreenItemKind::InputField;
        item.inputText = input->text();
    } else if (auto* dropdown = dynamic_cast<const Dropdown*>(&control)) {
        item.kind = ScreenItemKind::Dropdown;
        item.option = dropdown->value();
        item.optionText = std::string(dropdown->captionText());
        item.optionCount = dropdown->options().size();
    } else {
        item.kind = ScreenItemKind::Button;
    }
    return item;
}

}  // namespace

std::string_view ScreenItemKindWord(ScreenItemKind kind) {
    switch (kind) {
        case ScreenItemKind::Text:
            return "text";
        case ScreenItemKind::Button:
            return "button";
        case ScreenItemKind::Toggle:
            return "toggle";
        case ScreenItemKind::Slider:
            return "slider";
        case ScreenItemKind::InputField:
            return "input";
        case ScreenItemKind::Dropdown:
            return "dropdown";
    }
    return "control";
}

namespace {

// Only the direct parent counts: a text at Canvas/Home/Title belongs to Canvas/Home. An object
// without a parent is its own panel.
std::string PanelOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    return (parent ? *parent : object).Path();
}

}  // namespace

Screen Screen::Capture(World& world) {
    Screen screen;
    screen.scene_ = world.scenes().activeSceneName();
    screen.buildIndex_ = world.scenes().activeSceneIndex();
    auto add = [&](const GameObject& object, ScreenItem item) {
        std::string panel = PanelOf(object);
        // Panels are matched by path and only against the last one, which keeps the items in the
        // order of the walk.
        if (screen.panels_.empty() || screen.panels_.back().path != panel) {
            screen.panels_.push_back(ScreenPanel{std::move(panel), {}});
        }
        screen.panels_.back().items.push_back(std::move(item));
    };
    // Texts inside a control are its labels: the stack holds the controls the walk is inside.
    std::vector<const GameObject*> controlStack;
    WalkInTreeOrder(world, [&](GameObject& object) {
        // Nothing below an inactive object is active in the hierarchy, so no visible item is lost
        // by not looking there.
        if (!object.activeInHierarchy()) return false;
        // Drops the controls whose subtree the walk has left. This must come before the empty test
        // below, or a text that follows a button would pass for one of its labels and be missing
        // from the list.
        while (!controlStack.empty() && !object.transform().IsChildOf(controlStack.back()->transform())) {
            controlStack.pop_back();
        }
        bool isControl = false;
        // One object may hold several enabled controls; each gets its own item and, when usable,
        // its own number, but the object goes on the stack once, after the loop.
        for (const auto& c : object.components()) {
            auto* control = dynamic_cast<Control*>(c.get());
            if (!control || !control->enabled()) continue;
            isControl = true;
            ScreenItem item = DescribeControl(*control);
            if (control->IsUsable()) {
                // The number is the size after the push, so the first usable control gets 1 and
                // sits at index 0.
                screen.numbered_.push_back(Ref<Control>(control));
                item.number = static_cast<int>(screen.numbered_.size());
            } else if (control->interactable) {
                // A control that is both covered and not interactable gets no cover named, since
                // lifting the cover would not make it usable.
                if (const GameObject* cover = control->CoveredBy()) item.coveredBy = cover->Path();
            }
            add(object, std::move(item));
        }
        if (isControl) {
            controlStack.push_back(&object);
        } else if (controlStack.empty()) {
            std::vector<std::string> texts;
            AddTexts(object, texts);
            // Each text becomes an item of its own with exactly one entry in texts, which ToJson
            // relies on when it takes the front.
            for (auto& text : texts) {
                ScreenItem item;
                item.path = object.Path();
                item.texts.push_back(std::move(text));
                add(object, std::move(item));
            }
        }
        return true;
    });
    return screen;
}

// Numbers out of range, 0 included, give null just as a vanished control does. Usability is not
// tested again: a control may have been covered or disabled since the capture, which WhyNotUsable
// can tell.
Control* Screen::ControlNumber(int number) const {
    if (number < 1 || number > controlCount()) return nullptr;
    return numbered_[static_cast<std::size_t>(number - 1)].Get();
}

std::string Screen::ItemText(const ScreenItem& item) {
    std::string line;
    // The mark stands before any content because ItemLine in ScreenView.cpp splits the line at its
    // first ']'.
    if (item.kind != ScreenItemKind::Text) line += item.number ? fmt::format("[{}] ", item.number) : "[-] ";
    line += ScreenItemKindWord(item.kind);
    for (const auto& text : item.texts) line += " " + QuoteForTerminal(text);
    switch (item.kind) {
        case ScreenItemKind::Text:
            // Texts leave here because their number is 0 too, and they would otherwise be listed
            // as "not usable".
            return line;
        case ScreenItemKind::Button:
            break;
        case ScreenItemKind::Toggle:
            line += item.isOn ? ": on" : ": off";
            break;
        case ScreenItemKind::Slider:
            line += fmt::format(": {} in {}..{}", item.value, item.minValue, item.maxValue);
            break;
        case ScreenItemKind::InputField:
            line += ": " + QuoteForTerminal(item.inputText);
            break;
        case ScreenItemKind::Dropdown:
            // The option is the dropdown's value as it stands, not raised by one: value 2 of five
            // options reads `: 2 "High" of 5`.
            line += fmt::format(": {} {} of {}", item.option, QuoteForTerminal(item.optionText),
                                item.optionCount);
            break;
    }
    line += " (" + EscapeForTerminal(item.path) + ")";
    if (!item.number) line += " not usable";
    if (!item.coveredBy.empty()) line += ": covered by " + EscapeForTerminal(item.coveredBy);
    return line;
}

std::string Screen::ToText() const {
    // ScreenView::Render builds the title and the empty notice itself, so a change of wording here
    // needs the same change there.
    std::string out = fmt::format("== {} ==\n", scene_.empty() ? "no scene" : EscapeForTerminal(scene_));
    if (panels_.empty()) out += "(nothing on screen)\n";
    for (const ScreenPanel& panel : panels_) {
        out += EscapeForTerminal(panel.path) + "\n";
        for (const ScreenItem& item : panel.items) out += "  " + ItemText(item) + "\n";
    }
    return out;
}

// Strings go in without terminal escaping, as the JSON library does its own when the result is
// written out.
nlohmann::json Screen::ToJson() const {
    using nlohmann::json;
    json panels = json::array();
    for (const ScreenPanel& panel : panels_) {
        json items = json::array();
        for (const ScreenItem& item : panel.items) {
            json j{{"type", ScreenItemKindWord(item.kind)}, {"path", item.path}};
            if (item.kind == ScreenItemKind::Text) {
                j["text"] = item.texts.front();
                items.push_back(std::move(j));
                continue;
            }
            j["labels"] = item.texts;
            j["usable"] = item.number != 0;
            // A missing key stands for "none": an unusable control has no "number" rather than 0,
            // and "coveredBy" appears only with a path.
            if (item.number) j["number"] = item.number;
            if (!item.coveredBy.empty()) j["coveredBy"] = item.coveredBy;
            // Some keys depend on "type" for their meaning: "value" is a slider's position or a
            // dropdown's option, and "text" is a plain text or an input's content.
            switch (item.kind) {
                case ScreenItemKind::Toggle:
                    j["isOn"] = item.isOn;
                    break;
                case ScreenItemKind::Slider:
                    j["value"] = item.value;
                    j["minValue"] = item.minValue;
                    j["maxValue"] = item.maxValue;
                    break;
                case ScreenItemKind::InputField:
                    j["text"] = item.inputText;
                    break;
                case ScreenItemKind::Dropdown:
                    j["value"] = item.option;
                    j["option"] = item.optionText;
                    j["optionCount"] = item.optionCount;
                    break;
                default:
                    break;
            }
            items.push_back(std::move(j));
        }
        panels.push_back(json{{"path", panel.path}, {"items", std::move(items)}});
    }
    return json{{"scene", scene_}, {"buildIndex", buildIndex_}, {"panels", std::move(panels)}};
}

std::string_view ControlWord(const Control& control) {
    if (dynamic_cast<const Button*>(&control)) return "button";
    if (dynamic_cast<const Toggle*>(&control)) return "toggle";
    if (dynamic_cast<const Slider*>(&control)) return "slider";
    if (dynamic_cast<const InputField*>(&control)) return "input";
    if (dynamic_cast<const Dropdown*>(&control)) return "dropdown";
    // A control of another type gets this word here, while DescribeControl lists it as a button.
    return "control";
}

// The first reason found wins. The cover is asked for last, so as in Capture it is named only when
// nothing else stands in the way.
std::string WhyNotUsable(const Control& control) {
    const GameObject& object = control.gameObject();
    if (!object.activeInHierarchy()) {
        // An object that is active itself but not in the hierarchy must have an inactive ancestor.
        return object.activeSelf() ? "it is inside an inactive object" : "it is inactive";
    }
    if (!control.enabled()) return "it is disabled";
    if (!control.interactable) return "it is not interactable";
    if (const GameObject* cover = control.CoveredBy())
        return fmt::format("it is covered by {}", QuoteForTerminal(cover->Path()));
    return {};
}

}  // namespace overmatch
