#pragma once
// The modal message dialog that every screen owns: a line of text and, when the player
// closes it, the panels that were open behind it and asked to close with it. A message does
// not clear the extras of an earlier one that was not closed; each extras overload replaces
// only its own field. Each close raises the shared Closed notification, so that a screen can
// go on once the player has read its message.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/reflection/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class Text;
class World;

// Program-run statics: world.State<InfoDialogeStatics>().
struct InfoDialogeStatics {
    Signal<> closed;  // a dialog was closed, after it hid what it hides
};

class InfoDialoge : public Component {
public:
    static constexpr std::string_view kKindName = "InfoDialoge";

    static Signal<>& Closed(World& world);

    // A caller's list of panels, shared with the dialog until it closes: closing empties it,
    // so the caller sees its own list emptied, and a temporary list lives as long as needed.
    using ObjectList = std::shared_ptr<std::vector<Ref<GameObject>>>;

    Ref<Text> infoText;
    Ref<GameObject> infoDialogeMenu;
    Ref<GameObject> extraDialogeToHide;
    ObjectList extraDialogesToHide = std::make_shared<std::vector<Ref<GameObject>>>();

    static ObjectList MakeList(std::vector<Ref<GameObject>> objects) {
        return std::make_shared<std::vector<Ref<GameObject>>>(std::move(objects));
    }

    void ShowInformation(const std::string& message);
    void ShowInformation(const std::string& message, GameObject* extra);
    void ShowInformation(const std::string& message, ObjectList extras);
    // The dialog's close control.
    void HideDialoges();

    static void Reflect(Reflector<InfoDialoge>& r);
};

}  // namespace overmatch
