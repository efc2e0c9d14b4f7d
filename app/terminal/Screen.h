#pragma once
// The screen as a player sees it: the active panels, their texts and the controls, with the
// usable controls numbered 1..N in tree order, so that a script may name one by its number.
// A panel is the parent of an object that shows a text or a control. Texts inside a control
// (a button's label) are shown as that control's labels. A control that a covering panel lies
// over shows through: it is listed, not numbered, with the panel on top. Only what a player
// would see is listed: log lines and other diagnostics never are.

#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Control.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class World;

enum class ScreenItemKind { Text, Button, Toggle, Slider, InputField, Dropdown };

struct ScreenItem {
    ScreenItemKind kind = ScreenItemKind::Text;
    std::string path;
    std::vector<std::string> texts;  // a text's own text, or a control's labels
    int number = 0;                  // a usable control's number; 0 for texts and unusable controls
    std::string coveredBy;           // the path of the covering panel that is all that keeps it from use
    // What the control shows.
    bool isOn = false;
    float value = 0, minValue = 0, maxValue = 0;
    std::string inputText;
    int option = 0;
    std::string optionText;
    std::size_t optionCount = 0;
};

struct ScreenPanel {
    std::string path;
    std::vector<ScreenItem> items;
};

class Screen {
public:
    static Screen Capture(World& world);

    const std::string& scene() const { return scene_; }
    int buildIndex() const { return buildIndex_; }
    // Consecutive items of one panel are grouped; a panel can recur when its items are split
    // by a nested panel's.
    const std::vector<ScreenPanel>& panels() const { return panels_; }

    // The control that had `number` when the screen was captured; null when it is gone.
    Control* ControlNumber(int number) const;
    int controlCount() const { return static_cast<int>(numbered_.size()); }

    std::string ToText() const;
    nlohmann::json ToJson() const;
    // One item as ToText lists it, without its indent: `[2] button "Next panel" (Canvas/Home/Next)`.
    static std::string ItemText(const ScreenItem& item);

private:
    std::string scene_;
    int buildIndex_ = -1;
    std::vector<ScreenPanel> panels_;
    std::vector<Ref<Control>> numbered_;
};

// "text", "button", "toggle", "slider", "input", "dropdown".
std::string_view ScreenItemKindWord(ScreenItemKind kind);
// "button", "toggle", "slider", "input", "dropdown".
std::string_view ControlWord(const Control& control);
// Why a player cannot use the control now ("it is not interactable", "it is covered by
// \"Canvas/Dialog\""), empty when usable.
std::string WhyNotUsable(const Control& control);

}  // namespace overmatch
